#include "payment/FeePosting.h"

#include "billing/AmountBox.h"
#include "billing/FeeTab.h"
#include "billing/ManagementFeeSheet.h"
#include "billing/logic/BillState.h"
#include "controls/QEdit.h"
#include "payment/CashDrawer.h"
#include "payment/JournalledService.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Money.h"
#include "platform/ui/Dialogs.h"
#include "receipts/ReceiptRecord.h"
#include "service/common.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QEventLoop>
#include <QFrame>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>

#include <utility>

namespace {

const QString kPayPath = QStringLiteral("pc_managefeepay4_pay.php");
constexpr int kPauseMs = 100;

// The ways of paying whose money comes in on a day of its own: the clerk gives that day.
bool needsPayDate(const QAbstractButton& sender) {
    static const QStringList names{QStringLiteral("BitBtn11"), QStringLiteral("BitBtn12"),
                                   QStringLiteral("BitBtn13"), QStringLiteral("BitBtn14")};
    return names.contains(sender.objectName());
}

bool isCardButton(const QAbstractButton& sender) {
    return sender.objectName() == QLatin1String("BitBtn3") ||
           sender.objectName() == QLatin1String("BitBtn4");
}

void pauseWithEvents() {
    QEventLoop loop;
    QTimer::singleShot(kPauseMs, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

FeePosting::FeePosting(Parts parts, JournalledService& service, const SessionInfo& session,
                       Dialogs& dialogs, const Clock& clock)
    : m_parts(parts)
    , m_service(service)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_buttons(parts.tab) {}

int FeePosting::payTypeOf(const QAbstractButton& sender) {
    static const QList<std::pair<QString, int>> codes{
        {QStringLiteral("BitBtn5"), 1},  {QStringLiteral("BitBtn11"), 2},
        {QStringLiteral("BitBtn13"), 3}, {QStringLiteral("BitBtn14"), 4},
        {QStringLiteral("BitBtn3"), 5},  {QStringLiteral("BitBtn12"), 8}};
    for (const auto& [name, code] : codes)
        if (sender.objectName() == name)
            return code;
    return 7;
}

void FeePosting::BitBtn5Click(QAbstractButton* sender) {
    if (m_busy) {
        if (isCardButton(*sender))
            m_deferredApproval = sender;
        return;
    }
    const QScopedValueRollback busy(m_busy, true);
    takePayment(*sender);
    while (QAbstractButton* approved = std::exchange(m_deferredApproval, nullptr))
        takePayment(*approved);
}

void FeePosting::takePayment(QAbstractButton& sender) {
    if (!m_dialogs.confirmOkCancel(m_parts.window.windowTitle(),
                                   QStringLiteral("確定是[") + sender.text() +
                                       QStringLiteral("]交易嗎？")))
        return;
    m_parts.drawer.OpenDrawer();
    const int payType = payTypeOf(sender);
    if (needsPayDate(sender))
        m_parts.tab.TabSheet10->Panel2->show();
    waitForPayDate();
    // The other-fee sheet posts its items its own way; only the fee sheet posts a bill.
    if (m_parts.tab.PageControl3->currentWidget() == m_parts.tab.TabSheet10)
        PostFeePayment(payType, isCardButton(sender) ? QStringLiteral("0000") : QString());
}

void FeePosting::waitForPayDate() {
    ManagementFeeSheet& sheet = *m_parts.tab.TabSheet10;
    if (sheet.Panel2->isHidden()) {
        pauseWithEvents();
        return;
    }
    sheet.DateTimePicker1->setDateTime(m_clock.now());
    sheet.openPayDateCalendar();
    while (!sheet.Panel2->isHidden())
        pauseWithEvents();
}

void FeePosting::PostFeePayment(int payType, const QString& cardResponse) {
    const ManagementFeeSheet& sheet = *m_parts.tab.TabSheet10;
    BillState& state = m_parts.state;
    try {
        const QDateTime payDate = sheet.DateTimePicker1->dateTime();
        m_parts.cds_main_.StampPayment(payType, payDate);

        FormFields fields{{QStringLiteral("communityid"), m_session.CommunityId},
                          {QStringLiteral("accountid"), m_session.AccountId}};
        fields.set(QStringLiteral("payType"), QString::number(payType));
        fields.set(QStringLiteral("addressid"), state.gs_Addr);
        fields.set(QStringLiteral("barcode"), state.gs_Barcode);
        fields.set(QStringLiteral("monthno"), QString::number(state.gi_Mqty));
        fields.set(QStringLiteral("billpaydate"),
                   payDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        fields.set(QStringLiteral("remark"), sheet.Edit7->text());
        fields.set(QStringLiteral("discount"), QString::number(state.gr_Discount, 'g', 15));
        fields.set(QStringLiteral("discKind"), QString::number(state.gi_DiscKind));
        fields.set(QStringLiteral("discFavor"), sheet.Edit11->text());
        fields.set(QStringLiteral("elec"), sheet.Edit12->text());
        fields.set(QStringLiteral("water"), sheet.QEdit4->text());
        fields.set(QStringLiteral("stopCar"), sheet.QEdit5->text());

        JournalEntry entry;
        entry.household = state.gs_Addr;
        entry.months = state.gi_Mqty;
        entry.amount = Money::wholeDollarsOr0(m_parts.tab.Amounts->Edit3->text());
        entry.payType = payType;
        entry.cardResponse = cardResponse;
        const ServiceReply reply = m_service.post(entry, kPayPath, fields);
        if (reply.refused()) {
            notice(refusalText(entry.operation, reply));
            return;
        }
        state.gs_payID = reply.field(1);
        m_buttons.disablePayment();
        notice(QStringLiteral("交易成功！"));
        m_buttons.enablePrintAndCancel();
    } catch (const std::exception& error) {
        notice(QStringLiteral("出現錯誤：") + QString::fromUtf8(error.what()));
    }
}

void FeePosting::notice(const QString& text) {
    ShowNotice(m_dialogs, text, m_parts.window.windowTitle());
}
