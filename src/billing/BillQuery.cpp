#include "billing/BillQuery.h"

#include "billing/FeeAmounts.h"
#include "billing/HouseholdChoiceBox.h"
#include "billing/ManagementFeeSheet.h"
#include "billing/PayButtons.h"
#include "billing/logic/BillReply.h"
#include "billing/logic/BillState.h"
#include "billing/logic/MonthFactor.h"
#include "controls/TQComboBox.h"
#include "controls/TQEdit.h"
#include "discounts/DiscountRuleTable.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ErrorGuard.h"
#include "receipts/ReceiptRecord.h"
#include "service/FormFields.h"
#include "service/ServiceClient.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "service/ShowNotice.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <array>

namespace {

const QString kBareAdjustmentLine = QStringLiteral("  增減說明：");

} // namespace

BillQuery::BillQuery(Screen screen, BillParts bill, const ServiceClient& service,
                     const SessionInfo& session, Dialogs& dialogs, const Clock& clock)
    : m_screen(screen)
    , m_bill(bill)
    , m_service(service)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_memo(screen.Memo2) {}

void BillQuery::BitBtn2Click() {
    query(false);
}

void BillQuery::Edit1KeyDown(int key) {
    constexpr int kEnter = 13;
    if (key == kEnter)
        query(true);
}

void BillQuery::notice(const QString& text) {
    ShowNotice(m_dialogs, text, m_screen.window.windowTitle());
}

void BillQuery::query(bool byBarcode) {
    const Screen& screen = m_screen;
    ManagementFeeSheet& sheet = screen.TabSheet10;
    BillState& state = m_bill.state;
    PayButtons& buttons = m_bill.buttons;

    screen.PageControl3.setCurrentWidget(&sheet);
    buttons.disablePrintAndCancel();
    // From the first change of the state on, the bill on screen is no longer whole: nothing can
    // be paid until this query has completed the new one. A refusal or failure leaves it so.
    buttons.disablePayment();
    const std::array<QLineEdit*, 6> boxes{sheet.Edit11, sheet.Edit13, sheet.Edit12,
                                          sheet.QEdit4, sheet.QEdit5, sheet.Edit7};
    for (QLineEdit* box : boxes)
        box->clear();
    state.gs_PrintNo.clear();
    sheet.DateTimePicker1->setDateTime(m_clock.now());

    runNoticing(m_dialogs, screen.window.windowTitle(), QStringLiteral("出現錯誤："), [&] {
        FormFields fields{{QStringLiteral("communityid"), m_session.CommunityId},
                          {QStringLiteral("accountid"), m_session.AccountId}};
        if (byBarcode) {
            const QString barcode = screen.Edit1.text();
            fields.set(QStringLiteral("barcode"), barcode);
            state.gs_Barcode = barcode;
            state.gs_Addr.clear();
        } else {
            state.gs_Addr = screen.GroupBox4.chosenAddressId();
            fields.set(QStringLiteral("addressid"), state.gs_Addr);
            state.gs_Barcode.clear();
        }
        // Only a bill that was scanned carries its barcode on the receipt.
        state.barcodeOnReceipt = byBarcode;
        fields.set(QStringLiteral("billpaydate"), sheet.DateTimePicker1->dateTime().toString(
                                                      QStringLiteral("yyyy-MM-dd HH:mm:ss")));

        const BillReply reply(
            m_service.ServicePost(QLatin1String(BillReply::Path), fields, kLineFeed));
        m_memo.insertAtTop(QString());
        m_memo.insertAtTop(QString());
        if (reply.refused()) {
            m_memo.insertAtTop(reply.message());
            notice(reply.message());
        } else {
            takeBill(reply);
        }
    });

    m_memo.insertAtTop(byBarcode ? QStringLiteral("  銷帳條碼：") + screen.Edit1.text()
                                 : QStringLiteral("  輸入方式："));
    screen.Edit1.clear();
}

void BillQuery::takeBill(const BillReply& reply) {
    ManagementFeeSheet& sheet = m_screen.TabSheet10;
    BillState& state = m_bill.state;

    state.gr_MonDisc = reply.monthDiscount();
    state.gi_Start = reply.startMonthNumber();
    state.gs_Addr = reply.addressId();
    showBillLines(reply);
    state.gr_Fee = reply.feePerMonth();
    state.gr_Other = reply.otherPerMonth();
    state.gi_Mqty = reply.proposedMonths();

    state.footerNotes = reply.footerNotes();
    state.gt_Discount = reply.monthFactors();
    const QStringList months = reply.monthChoices();
    sheet.QComboBox4->clear();
    sheet.QComboBox4->nValues().clear();

    // When no rule has that month count the current rule stays, and so does its kind.
    m_bill.ClientDataSet1.LookupByMonths(state.gi_Mqty);
    state.gi_DiscKind = uint8_t(m_bill.ClientDataSet1.currentKind());
    // The first amount takes the factor of the proposed months, as choosing them would: an
    // earlier household's factor must not carry over to this one.
    state.gr_Discount =
        MonthFactor::forPeriod(state.gt_Discount, state.gi_Mqty,
                               BillReply::startMonthOf(reply.line(BillReply::kStartLine)),
                               m_bill.CheckBox2.isChecked(), m_clock.now());
    m_bill.amounts.ComputeTotal();
    fillMonthList(months);

    fillReceipts(reply, displayedAdjustmentLine());
    // Only a bill taken whole can be paid.
    m_bill.buttons.enablePayment();
    sheet.QComboBox4->setEnabled(true);
}

void BillQuery::showBillLines(const BillReply& reply) {
    m_memo.insertAtTop(QStringLiteral("  月份折扣：") + reply.monthDiscountText());
    m_memo.insertAtTop(reply.motorLine());
    m_memo.insertAtTop(reply.parkingLine());
    for (int line = BillReply::kDisplayLines; line >= 1; --line)
        m_memo.insertAtTop(reply.line(line));
}

// Choosing the proposed entry is no month choice of the clerk: the list's change handler, which
// runs on the clerk's picks only, stays out of it.
void BillQuery::fillMonthList(const QStringList& months) {
    TQComboBox& list = *m_screen.TabSheet10.QComboBox4;
    list.addItems(months);
    list.setCurrentIndex(m_bill.state.gi_Mqty - 1);
}

// A longer adjustment line ends in two characters that the receipt does not print.
QString BillQuery::displayedAdjustmentLine() {
    // The input line is not on top yet: field 6 stands one line higher than it will.
    const int line = ConfirmationText::kAdjustmentLine - 1;
    QString adjustments = m_memo.line(line);
    if (adjustments != kBareAdjustmentLine) {
        adjustments.chop(2);
        m_memo.setLine(line, adjustments);
    }
    return adjustments;
}

void BillQuery::fillReceipts(const BillReply& reply, const QString& adjustments) {
    const BillState& state = m_bill.state;
    ReceiptHousehold household;
    household.communityName = m_session.CommunityName;
    household.floorLine = reply.line(1);
    household.residentLine = reply.line(2);
    household.addressLine = reply.line(3);
    household.areaLine = reply.line(4);
    household.handlerLine = reply.line(BillReply::kHandlerLine);
    household.parkingLine = reply.parkingLine();
    household.motorLine = reply.motorLine();
    household.barcode = state.gs_Barcode;
    household.periodStart = BillReply::startMonthOf(reply.line(BillReply::kStartLine));
    household.periodEnd = BillReply::endMonthOf(reply.line(BillReply::kEndLine));
    household.adjustments = adjustments;
    const ReceiptAmounts amounts{state.gi_Mqty, state.gr_Fee, state.gr_Other, state.gr_Discount,
                                 m_bill.amounts.amountDueText()};
    m_bill.cds_main_.FillRows(household, amounts, m_screen.TabSheet10.DateTimePicker1->dateTime());
}
