#include "billing/PaymentPeriod.h"

#include "billing/FeeAmounts.h"
#include "billing/PayButtons.h"
#include "billing/logic/BillReply.h"
#include "billing/logic/BillState.h"
#include "billing/logic/MonthFactor.h"
#include "billing/logic/OverdueRule.h"
#include "controls/TQComboBox.h"
#include "discounts/DiscountRuleTable.h"
#include "platform/sys/Clock.h"
#include "receipts/ReceiptRecord.h"
#include "service/NumberText.h"
#include "service/ServiceClient.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "service/ShowNotice.h"
#include "service/UrlEncoding.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPlainTextEdit>

PaymentPeriod::PaymentPeriod(Screen screen, BillParts bill, const ServiceClient& service,
                             const SessionInfo& session, Dialogs& dialogs, const Clock& clock)
    : m_screen(screen)
    , m_bill(bill)
    , m_service(service)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_memo(screen.Memo2) {}

void PaymentPeriod::QComboBox4Change() {
    const Screen& screen = m_screen;
    BillState& state = m_bill.state;
    const TQComboBox& months = screen.QComboBox4;

    // The picked household's bill is no longer the one in the pickers' hands; a scan still is.
    screen.BitBtn2.setEnabled(false);
    // The months change before the amount does: until this choice has completed the amount,
    // the texts and the receipt rows, nothing can be paid. A refusal or failure leaves it so;
    // the clerk may choose again or query the bill anew.
    m_bill.buttons.suspendPayment();
    state.gi_Mqty = months.currentIndex() + 1;

    const ServiceReply reply = m_service.ServiceGet(
        QStringLiteral("app_getMonDisc.php?communityid=%1&addressid=%2&start=%3&end=%4")
            .arg(queryValue(m_session.CommunityId), queryValue(state.gs_Addr),
                 QString::number(state.gi_Start),
                 QString::number(state.gi_Start + state.gi_Mqty - 1)),
        kComma);
    if (reply.refused()) {
        ShowNotice(m_dialogs, reply.message(), screen.window.windowTitle());
        return;
    }
    state.gr_MonDisc = NumberText::real(reply.field(1));
    m_memo.setLine(ConfirmationText::kMonthDiscountLine,
                   QStringLiteral("  月份折扣：") + reply.field(1));

    const QString entry = months.currentText();
    const qsizetype bracket = entry.indexOf(u'(');
    const QString lastMonth = bracket < 0 ? QString() : entry.left(bracket);
    m_memo.setLine(ConfirmationText::kMonthCountLine,
                   QStringLiteral("  期  數  ：") + QString::number(state.gi_Mqty));
    m_memo.setLine(ConfirmationText::kEndLine,
                   QStringLiteral("  繳費結束：") + QString(lastMonth).remove(u' '));

    takeFactor();
    const QString start = BillReply::startMonthOf(m_memo.line(ConfirmationText::kStartLine));
    const QString end = BillReply::endMonthOf(m_memo.line(ConfirmationText::kEndLine));
    if (!m_bill.CheckBox2.isChecked() && OverdueRule::discountLapsed(start, m_clock.now()))
        state.gr_Discount = 1;

    m_bill.amounts.ComputeTotal();
    rewriteAmountLine();
    const ReceiptAmounts amounts{state.gi_Mqty, state.gr_Fee, state.gr_Other, state.gr_Discount,
                                 m_bill.amounts.amountDueText()};
    m_bill.cds_main_.FillReceiptPeriodOnEveryRow(
        start, end, m_memo.line(ConfirmationText::kAdjustmentLine), amounts);
    m_bill.buttons.enablePayment();
}

// The household's factor for the months, and the kind of the rule for them. Without a factor the
// whole fee is due and the kind is the fee alone.
void PaymentPeriod::takeFactor() {
    BillState& state = m_bill.state;
    state.gr_Discount = 1;
    state.gi_DiscKind = 1;
    if (const std::optional<double> factor =
            MonthFactor::forMonths(state.gt_Discount, state.gi_Mqty)) {
        state.gr_Discount = *factor;
        // When no rule has that month count the current rule stays, and so does its kind.
        m_bill.ClientDataSet1.LookupByMonths(state.gi_Mqty);
        state.gi_DiscKind = uint8_t(m_bill.ClientDataSet1.currentKind());
    }
}

void PaymentPeriod::rewriteAmountLine() {
    const BillState& state = m_bill.state;
    QString line =
        QStringLiteral("應繳管理費：") + m_bill.amounts.amountDueText() + QStringLiteral(" 元");
    if (state.gr_Discount != 1)
        line += QStringLiteral("，折扣：") + MonthFactor::shortestText(state.gr_Discount);
    m_memo.setLine(ConfirmationText::kAmountLine, line);
}
