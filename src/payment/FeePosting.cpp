#include "payment/FeePosting.h"

#include "billing/FeeAmounts.h"
#include "billing/ManagementFeeSheet.h"
#include "billing/PayButtons.h"
#include "billing/logic/BillState.h"
#include "controls/TQEdit.h"
#include "payment/CashDrawer.h"
#include "payment/JournalledService.h"
#include "payment/OtherFeePayment.h"
#include "payment/PayMethods.h"
#include "payment/UnpostedChargeWarning.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "receipts/ReceiptRecord.h"
#include "service/FormFields.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "service/ShowNotice.h"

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
    , m_clock(clock) {}

void FeePosting::BitBtn5Click(QAbstractButton* sender) {
    if (m_busy)
        return;
    const QScopedValueRollback busy(m_busy, true);
    takePayment(*sender, nullptr);
    takeDeferredApprovals();
}

void FeePosting::CardApproved(const CardSale& sale) {
    if (m_busy) {
        m_deferredApprovals.append(sale);
        return;
    }
    const QScopedValueRollback busy(m_busy, true);
    takeApproval(sale);
    takeDeferredApprovals();
}

void FeePosting::takeDeferredApprovals() {
    while (!m_deferredApprovals.isEmpty())
        takeApproval(m_deferredApprovals.takeFirst());
}

void FeePosting::takeApproval(const CardSale& sale) {
    if (const QString reason = whyNotPostable(sale); !reason.isEmpty())
        reportUnposted(sale, reason);
    else
        takePayment(*sale.button, &sale);
}

void FeePosting::takePayment(QAbstractButton& sender, const CardSale* sale) {
    // The cash taken is the amount box's: on the other-fee page it must be the sum of the ticks
    // now, before the clerk confirms.
    if (!sale && m_parts.otherFees.otherFeesInFront())
        m_parts.otherFees.currentChoice();
    if (!m_dialogs.confirmOkCancel(m_parts.window.windowTitle(), QStringLiteral("確定是[") +
                                                                     sender.text() +
                                                                     QStringLiteral("]交易嗎？"))) {
        if (sale)
            reportUnposted(*sale, QStringLiteral("收款確認時按了取消"));
        return;
    }
    // An unknown sender is an error before anything happens: no payment under a guessed code.
    const PayMethod& method = PayMethods::ofButton(sender.objectName());
    m_parts.drawer.OpenDrawer(paymentKick(method.payType, sale));
    // The pay date belongs to the fee sheet's bill; other fees are posted without one, and the
    // sheet's calendar cannot open while the other-fee page hides it.
    if (method.needsPayDate && feeSheetInFront())
        m_parts.TabSheet10.Panel2->show();
    waitForPayDate();
    // The window took events while waiting: the bill may have changed under the approval.
    if (sale) {
        if (const QString reason = whyNotPostable(*sale); !reason.isEmpty()) {
            reportUnposted(*sale, reason);
            return;
        }
    }
    const QString cardResponse =
        sale ? QString::fromLatin1(TerminalFrame::ApprovedCode) : QString();
    bool posted = false;
    if (m_parts.otherFees.otherFeesInFront())
        posted = m_parts.otherFees.PostOtherFeePayment(method.payType, cardResponse);
    else if (feeSheetInFront())
        posted = PostFeePayment(method.payType, cardResponse);
    // The card was charged all the same: a refusal or failure must not leave that unsaid.
    if (sale && !posted)
        reportUnposted(*sale, QStringLiteral("系統沒有接受這筆入帳"));
}

// The drawer-open log names the household and amount on screen, or the card sale's.
DrawerKick FeePosting::paymentKick(int payType, const CardSale* sale) const {
    if (sale)
        return DrawerKick::forPayment(sale->household, sale->amount(), payType);
    if (m_parts.otherFees.otherFeesInFront()) {
        const OtherFeeChoice choice = m_parts.otherFees.currentChoice();
        return DrawerKick::forPayment(choice.household, Money::wholeDollarsOr0(choice.amountText),
                                      payType);
    }
    return DrawerKick::forPayment(m_parts.state.gs_Addr, m_parts.amounts.amountDue(), payType);
}

QString FeePosting::whyNotPostable(const CardSale& sale) const {
    const BillState& state = m_parts.state;
    if (sale.abandoned)
        return QStringLiteral("已經放棄等候這筆交易的回應");
    if (sale.otherItems)
        return whyOtherFeesNotPostable(sale);
    if (!state.payable)
        return QStringLiteral("畫面上的帳單已經入帳或無法繳費");
    if (!feeSheetInFront())
        return QStringLiteral("畫面已經不在管理費");
    if (state.gs_Addr != sale.household || state.gs_Barcode != sale.barcode ||
        state.gi_Mqty != sale.months || m_parts.amounts.amountDueText() != sale.amountText)
        return QStringLiteral("畫面上的住戶、月數或金額已經改變");
    return {};
}

QString FeePosting::whyOtherFeesNotPostable(const CardSale& sale) const {
    if (!m_parts.otherFees.otherFeesInFront())
        return QStringLiteral("畫面已經不在其他費用");
    if (!m_parts.state.payable)
        return QStringLiteral("畫面上的其他費用已經入帳或無法繳費");
    const OtherFeeChoice choice = m_parts.otherFees.currentChoice();
    if (choice.household != sale.household || choice.items != *sale.otherItems ||
        choice.amountText != sale.amountText)
        return QStringLiteral("畫面上的住戶、收費項目或金額已經改變");
    return {};
}

void FeePosting::reportUnposted(const CardSale& sale, const QString& reason) {
    QString warning = UnpostedChargeWarning(
        {sale.button->text(), sale.household, sale.barcode, sale.amount(), reason});
    JournalEntry entry;
    entry.household = sale.household;
    entry.barcode = sale.barcode;
    entry.items = sale.otherItems.value_or(QString());
    entry.months = sale.months;
    entry.amount = sale.amount();
    entry.payType = sale.payType;
    entry.cardResponse = QString::fromLatin1(TerminalFrame::ApprovedCode);
    try {
        m_service.recordUnpostedCardCharge(entry, reason);
    } catch (const std::exception& error) {
        // The clerk's warning matters most; it says the record is missing too.
        warning += QStringLiteral("\n出現錯誤：") + QString::fromUtf8(error.what());
    }
    notice(warning);
}

bool FeePosting::feeSheetInFront() const {
    return m_parts.PageControl3.currentWidget() == &m_parts.TabSheet10;
}

void FeePosting::waitForPayDate() {
    ManagementFeeSheet& sheet = m_parts.TabSheet10;
    if (sheet.Panel2->isHidden()) {
        pauseWithEvents();
        return;
    }
    sheet.DateTimePicker1->setDateTime(m_clock.now());
    // The calendar's closing hides the panel (the sheet's own handler runs first) and ends the
    // wait; meanwhile the window takes events as usual.
    QEventLoop untilClosed;
    QObject::connect(&sheet, &ManagementFeeSheet::DateTimePicker1ClosedUp, &untilClosed,
                     &QEventLoop::quit);
    sheet.openPayDateCalendar();
    if (!sheet.Panel2->isHidden())
        untilClosed.exec();
}

bool FeePosting::PostFeePayment(int payType, const QString& cardResponse) {
    const ManagementFeeSheet& sheet = m_parts.TabSheet10;
    BillState& state = m_parts.state;
    bool mayBePosted = false;
    runNoticing(m_dialogs, m_parts.window.windowTitle(), QStringLiteral("出現錯誤："), [&] {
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
        entry.barcode = state.gs_Barcode;
        entry.months = state.gi_Mqty;
        entry.amount = m_parts.amounts.amountDue();
        entry.payType = payType;
        entry.cardResponse = cardResponse;
        const ServiceReply reply = m_service.post(entry, kPayPath, fields);
        mayBePosted = !reply.refused() || reply.outcomeUnknown();
        if (reply.refused()) {
            notice(refusalText(entry.operation, reply));
            return;
        }
        state.gs_payID = reply.field(1);
        m_parts.buttons.disablePayment();
        notice(QStringLiteral("交易成功！"));
        m_parts.buttons.enablePrintAndCancel();
    });
    return mayBePosted;
}

void FeePosting::notice(const QString& text) {
    ShowNotice(m_dialogs, text, m_parts.window.windowTitle());
}
