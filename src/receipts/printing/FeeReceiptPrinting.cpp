/*
 * Takes a print click through to a receipt, on the A4 preview or as thermal copies. The click
 * passes only with a pay ID, or with the management-fee sheet in front during an update, and then
 * goes to that sheet's receipt or to the other-fee printer. The management-fee path settles the
 * print number in the shared BillState before it fills a layout, because both layouts read the
 * number from there. The two layouts live as long as the object and are refilled for each receipt,
 * so a text that is not set again keeps its value from the receipt before.
 */
#include "receipts/printing/FeeReceiptPrinting.h"

#include "billing/ManagementFeeSheet.h"
#include "billing/logic/BillState.h"
#include "controls/TQComboBox.h"
#include "controls/TQEdit.h"
#include "payment/JournalledService.h"
#include "platform/report/ReportRenderer.h"
#include "platform/sys/ProgramSettings.h"
#include "platform/sys/UpdateMarker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "receipts/FeeDetailLines.h"
#include "receipts/ReceiptRecord.h"
#include "receipts/layouts/ReceiptLayouts.h"
#include "receipts/layouts/ThermalCopy.h"
#include "receipts/printing/LayoutTextTarget.h"
#include "receipts/printing/OtherFeeReceiptPrinting.h"
#include "receipts/printing/ReceiptOutput.h"
#include "receipts/printing/ReceiptReportData.h"
#include "receipts/printing/ThermalPrinting.h"
#include "service/FormFields.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "service/ShowNotice.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTabWidget>

namespace {

const QString kPrintNumberPath = QStringLiteral("app_PrintNo.php");
// While an update is being installed, a receipt without a payment of this run prints this number.
const QString kUpdatePrintNumber = QStringLiteral("99999");

// Drops the plain space U+0020 only; a full-width space stays in the text.
QString withoutSpaces(QString text) {
    return text.remove(u' ');
}

} // namespace

// The layouts are loaded once, here. The references, those inside Parts too, are kept and not
// copied, so the objects behind them must outlive this one.
FeeReceiptPrinting::FeeReceiptPrinting(Parts parts, JournalledService& service,
                                       const SessionInfo& session, const ProgramSettings& settings,
                                       Dialogs& dialogs, ReceiptOutput& output)
    : m_parts(parts)
    , m_service(service)
    , m_session(session)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_output(output)
    , m_frxReport1(ReceiptLayouts::load(QStringLiteral("frxReport1")))
    , m_frxReport2(ReceiptLayouts::load(QStringLiteral("frxReport2"))) {}

void FeeReceiptPrinting::BitBtn10Click() {
    m_parts.BitBtn17.setEnabled(false);
    // Pages are told apart by address: whatever page is in front, if it is not TabSheet10 it
    // counts as the other-fee page.
    const bool feeSheet = m_parts.PageControl3.currentWidget() == &m_parts.TabSheet10;
    // Only while an update is installed does a fee receipt print without a payment of this run,
    // under its own number; otherwise there is nothing to print, and no number to ask for.
    if (m_parts.state.gs_payID.isEmpty() && !(feeSheet && updateInProgress(m_session.AppDir))) {
        notice(QStringLiteral("沒有已入帳的繳費，無法列印收據。"));
        return;
    }
    if (feeSheet)
        PrintFeeReceipt();
    else
        m_parts.otherFees.PrintOtherFeeReceipt();
}

void FeeReceiptPrinting::PrintFeeReceipt() {
    // The number comes before either layout is filled. A false result means the clerk has already
    // seen the refusal, so nothing more is said here.
    if (!fetchPrintNumber())
        return;
    if (m_parts.RadioButton3.isChecked())
        printA4();
    else
        printThermal();
}

// Runs as the preview's callback from printA4, possibly more than once if the clerk prints again;
// the thermal path does not come through here.
void FeeReceiptPrinting::frxReport1PrintReport() {
    m_parts.BitBtn17.setEnabled(false);
}

bool FeeReceiptPrinting::fetchPrintNumber() {
    BillState& state = m_parts.state;
    // This stands before the test for an existing number, so during an update without a payment it
    // replaces whatever number the state still holds.
    if (state.gs_payID.isEmpty() && updateInProgress(m_session.AppDir))
        state.gs_PrintNo = kUpdatePrintNumber;
    // A number already held is used again, so printing the same receipt twice posts only one
    // request.
    if (!state.gs_PrintNo.isEmpty())
        return true;
    // Becomes true only when a reply arrives and refuses. If the post throws, the assignment is
    // never reached, the function returns true and the receipt goes on without a number.
    bool refused = false;
    // On an error the receipt still prints, with its number left empty.
    runNoticing(m_dialogs, m_parts.window.windowTitle(), QStringLiteral("出現錯誤："), [&] {
        FormFields fields{{QStringLiteral("communityid"), m_session.CommunityId}};
        fields.set(QStringLiteral("payID"), state.gs_payID);
        const JournalEntry entry = JournalEntry::aboutPayment(JournalOperation::PrintNumber,
                                                              state.gs_Addr, state.gs_payID);
        const ServiceReply reply = m_service.post(entry, kPrintNumberPath, fields);
        refused = reply.refused();
        if (refused)
            notice(refusalText(entry.operation, reply));
        else
            state.gs_PrintNo = reply.field(1);
    });
    return !refused;
}

namespace {

// Both papers build their lines from the same inputs, read from the boxes at the moment of
// printing; the target passed to BuildFeeDetailLines tells which paper is being filled.
FeeDetailLines detailLines(ReceiptRecord& record, const ManagementFeeSheet& sheet,
                           const BillState& state) {
    return FeeDetailLines(record, {sheet.Edit11->text(), sheet.Edit12->text(), sheet.QEdit4->text(),
                                   sheet.QEdit5->text(), state.gr_MonDisc});
}

} // namespace

void FeeReceiptPrinting::printA4() {
    const BillState& state = m_parts.state;
    ReportLayout& layout = m_frxReport1;
    // Set for both outcomes, since the reused layout would otherwise keep the choice made for the
    // previous receipt.
    layout.setVisible(QStringLiteral("BarCode1"), state.barcodeOnReceipt);
    layout.setText(QStringLiteral("Memo22"), state.footerNotes);
    layout.setText(QStringLiteral("Memo10"),
                   QStringLiteral("備註：") + m_parts.TabSheet10.Edit7->text());
    layout.setText(QStringLiteral("Memo28"), state.gs_PrintNo);
    LayoutTextTarget target(layout, ReceiptPaper::A4);
    detailLines(m_parts.cds_main_, m_parts.TabSheet10, state).BuildFeeDetailLines(target);
    const ReportRenderer renderer(layout, ReceiptReportData(m_parts.cds_main_));
    m_output.preview(renderer, [this] { frxReport1PrintReport(); });
}

// There is no preview here. An exception from the output is not caught on the way and leaves
// through BitBtn10Click.
void FeeReceiptPrinting::printThermal() {
    ReceiptRecord& record = m_parts.cds_main_;
    const QString head = record.FieldByName(QStringLiteral("ReportHead")).AsString();
    // The year is whatever stands before the first 年: a head of "113年5月費用" gives "113". A head
    // without 年 gives an empty year.
    const QString yearText = head.contains(u'年') ? head.left(head.indexOf(u'年')) : QString();

    ReportLayout& layout = m_frxReport2;
    LayoutTextTarget target(layout, ReceiptPaper::Thermal);
    detailLines(record, m_parts.TabSheet10, m_parts.state).BuildFeeDetailLines(target);
    layout.setText(QStringLiteral("printNo"), QStringLiteral("編號：") + m_parts.state.gs_PrintNo);
    layout.setText(QStringLiteral("remark"),
                   QStringLiteral("備註：") + m_parts.TabSheet10.Edit7->text());
    // These record fields have the same names as the layout objects they fill, so one name serves
    // for both.
    for (const QString& name :
         {QStringLiteral("AddrName"), QStringLiteral("LiveName"), QStringLiteral("HandName")})
        layout.setText(name, withoutSpaces(record.FieldByName(name).AsString()));
    layout.setText(QStringLiteral("Notice"), m_parts.state.footerNotes);
    ReceiptLayouts::setAppAddress(layout, appAddress());

    const QList<ThermalCopy> copies = ThermalCopy::plan(
        ThermalCopy::Receipt::ManagementFee, yearText, m_parts.QComboBox7.chosenValue(),
        m_parts.CheckBox3.isChecked(), m_parts.CheckBox4.isChecked());
    printThermalCopies(m_output, layout, copies, ReceiptReportData(record));
}

QString FeeReceiptPrinting::appAddress() const {
    return ReceiptLayouts::appAddress(m_settings.values());
}

void FeeReceiptPrinting::notice(const QString& text) {
    ShowNotice(m_dialogs, text, m_parts.window.windowTitle());
}
