#include "payment/FeePosting.h"

#include "billing/ManagementFeeSheet.h"
#include "billing/PayButtons.h"
#include "billing/logic/BillState.h"
#include "controls/TQComboBox.h"
#include "payment/CashDrawer.h"
#include "payment/JournalledService.h"
#include "payment/OtherFeePayment.h"
#include "payment/PayMethods.h"
#include "payment/PaymentOnScreen.h"
#include "payment/RepeatedPaymentGuard.h"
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
#include <QTimer>
#include <utility>

namespace {

constexpr int kPauseMs = 100;

const QString kScreenChanged =
    QStringLiteral("畫面上的住戶、月數、收費項目或金額已經改變，這筆繳費沒有送出。");
const QString kOutcomeUnknownTip =
    QStringLiteral("上一筆繳費結果不明，請先向系統查詢確認。管理費請重新查詢帳單後再收款。");

void pauseWithEvents() {
    QEventLoop loop;
    QTimer::singleShot(kPauseMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// Keeps a control disabled for as long as it lives, then gives it back as it was.
class DisabledWhileWaiting {
public:
    explicit DisabledWhileWaiting(QWidget& control)
        : m_control(control)
        , m_wasEnabled(control.isEnabled()) {
        control.setEnabled(false);
    }
    ~DisabledWhileWaiting() { m_control.setEnabled(m_wasEnabled); }
    DisabledWhileWaiting(const DisabledWhileWaiting&) = delete;
    DisabledWhileWaiting& operator=(const DisabledWhileWaiting&) = delete;

private:
    QWidget& m_control;
    bool m_wasEnabled;
};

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
    takePayment(*sale.button, &sale);
}

void FeePosting::takePayment(QAbstractButton& sender, const CardSale* sale) {
    // An unknown sender is an error before anything happens: no payment under a guessed code.
    const PayMethod& method = PayMethods::ofButton(sender.objectName());
    // Every check that can refuse the payment comes before the confirmation and the drawer.
    const std::optional<PaymentOrder> order = payableOrder(sale, sale ? &sale->order : nullptr);
    if (!order)
        return;
    // A card sale passed the same guard before it went to the terminal.
    if (!sale && !m_parts.repeats.mayTake(*order))
        return;
    if (!confirmed(sender, *order)) {
        if (sale)
            reportUnposted(*sale, QStringLiteral("收款確認時按了取消"));
        return;
    }
    m_parts.drawer.OpenDrawer(
        DrawerKick::forPayment(order->household, order->amount, method.payType));
    // Other fees are posted without a pay date of their own.
    const QDateTime date =
        payDate(method.needsPayDate && order->kind == PaymentOrder::Kind::ManagementFee);
    // The window took events while waiting: the screen may have changed under the payment. The
    // remark and the other boxes are posted as they stand now.
    const std::optional<PaymentOrder> toPost = payableOrder(sale, &*order);
    if (!toPost)
        return;
    const QString cardResponse =
        sale ? QString::fromLatin1(TerminalFrame::ApprovedCode) : QString();
    // The card was charged all the same: a refusal or failure must not leave that unsaid.
    if (!post(*toPost, method.payType, date, cardResponse) && sale)
        reportUnposted(*sale, QStringLiteral("系統沒有接受這筆入帳"));
}

std::optional<PaymentOrder> FeePosting::payableOrder(const CardSale* sale,
                                                     const PaymentOrder* expected) {
    const PaymentOrder order = m_parts.screen.current();
    QString reason = sale && sale->abandoned ? QStringLiteral("已經放棄等候這筆交易的回應")
                                             : m_parts.screen.whyNotPayable(order);
    if (reason.isEmpty() && expected && !order.chargesTheSameAs(*expected))
        reason = kScreenChanged;
    if (reason.isEmpty())
        return order;
    if (sale)
        reportUnposted(*sale, reason);
    else
        notice(reason);
    return std::nullopt;
}

bool FeePosting::confirmed(const QAbstractButton& sender, const PaymentOrder& order) {
    QString text = QStringLiteral("確定是[") + sender.text() + QStringLiteral("]交易嗎？");
    // Nothing to collect is unusual enough to be said in so many words.
    if (order.amount == 0)
        text += order.kind == PaymentOrder::Kind::ManagementFee
                    ? QStringLiteral("\n繳費月數：%1個月，應繳金額：0元。").arg(order.months)
                    : QStringLiteral("\n應繳金額：0元。");
    return m_dialogs.confirmOkCancel(m_parts.window.windowTitle(), text);
}

QDateTime FeePosting::payDate(bool calendar) {
    ManagementFeeSheet& sheet = m_parts.TabSheet10;
    if (!calendar) {
        pauseWithEvents();
        return sheet.DateTimePicker1->dateTime();
    }
    // While the calendar is open the clerk can reach everything else, but no other household
    // or months: the payment confirmed is the one posted.
    const DisabledWhileWaiting barcode(m_parts.BarcodeBox);
    const DisabledWhileWaiting pickers(m_parts.GroupBox4);
    const DisabledWhileWaiting months(*sheet.QComboBox4);
    sheet.Panel2->show();
    sheet.DateTimePicker1->setDateTime(m_clock.now());
    // The calendar's closing hides the panel (the sheet's own handler runs first) and ends the
    // wait; meanwhile the window takes events as usual.
    QEventLoop untilClosed;
    QObject::connect(&sheet, &ManagementFeeSheet::DateTimePicker1ClosedUp, &untilClosed,
                     &QEventLoop::quit);
    sheet.openPayDateCalendar();
    if (!sheet.Panel2->isHidden())
        untilClosed.exec();
    return sheet.DateTimePicker1->dateTime();
}

bool FeePosting::post(const PaymentOrder& order, int payType, const QDateTime& payDate,
                      const QString& cardResponse) {
    bool mayBePosted = false;
    runNoticing(m_dialogs, m_parts.window.windowTitle(), QStringLiteral("出現錯誤："), [&] {
        if (order.kind == PaymentOrder::Kind::ManagementFee)
            m_parts.cds_main_.StampPayment(payType, payDate);
        else
            m_parts.otherFees.lockTicks();
        const ServiceReply reply =
            m_service.post(order.journalEntry(payType, cardResponse), order.path(),
                           order.fields(m_session, payType, payDate));
        mayBePosted = !reply.refused() || reply.outcomeUnknown();
        takeOutcome(order, payType, reply);
    });
    return mayBePosted;
}

void FeePosting::takeOutcome(const PaymentOrder& order, int payType, const ServiceReply& reply) {
    const bool otherFees = order.kind == PaymentOrder::Kind::OtherFees;
    if (reply.outcomeUnknown()) {
        // It may stand posted: the same order is not offered again until someone settles it.
        m_parts.buttons.withholdPayment(kOutcomeUnknownTip);
        notice(refusalText(order.operation(), reply));
        return;
    }
    if (reply.refused()) {
        notice(reply.message());
        if (otherFees)
            m_parts.buttons.setPrintEnabled(false);
        return;
    }
    m_parts.state.gs_payID = reply.field(1);
    if (otherFees)
        m_parts.otherFees.keepForTheReceipt(reply, payType);
    m_parts.buttons.disablePayment();
    notice(QStringLiteral("交易成功！"));
    // Other-fee payments cannot be withdrawn: printing only.
    if (otherFees)
        m_parts.buttons.setPrintEnabled(true);
    else
        m_parts.buttons.enablePrintAndCancel();
}

void FeePosting::reportUnposted(const CardSale& sale, const QString& reason) {
    const PaymentOrder& order = sale.order;
    QString warning = UnpostedChargeWarning(
        {sale.button->text(), order.household, order.barcode, order.amount, reason});
    try {
        m_service.recordUnpostedCardCharge(
            order.journalEntry(sale.payType, QString::fromLatin1(TerminalFrame::ApprovedCode)),
            reason);
    } catch (const std::exception& error) {
        // The clerk's warning matters most; it says the record is missing too.
        warning += QStringLiteral("\n出現錯誤：") + QString::fromUtf8(error.what());
    }
    notice(warning);
}

void FeePosting::notice(const QString& text) {
    ShowNotice(m_dialogs, text, m_parts.window.windowTitle());
}
