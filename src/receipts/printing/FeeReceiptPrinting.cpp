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
#include "receipts/printing/ReceiptOutput.h"
#include "receipts/printing/ReceiptReportData.h"
#include "service/FormFields.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "service/ShowNotice.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEventLoop>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString kPrintNumberPath = QStringLiteral("app_PrintNo.php");
// Printers of thermal rolls cut a copy better with a pause before the next one.
constexpr int kCopyGapMs = 500;
// While an update is being installed, a receipt without a payment of this run prints this number.
const QString kUpdatePrintNumber = QStringLiteral("99999");

void waitBetweenCopies() {
    QEventLoop loop;
    QTimer::singleShot(kCopyGapMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString withoutSpaces(QString text) {
    return text.remove(u' ');
}

} // namespace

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
    // Other-fee receipts print from their own sheet.
    if (m_parts.PageControl3.currentWidget() == &m_parts.TabSheet10)
        PrintFeeReceipt();
}

void FeeReceiptPrinting::PrintFeeReceipt() {
    if (!fetchPrintNumber())
        return;
    if (m_parts.RadioButton3.isChecked())
        printA4();
    else
        printThermal();
}

void FeeReceiptPrinting::frxReport1PrintReport() {
    m_parts.BitBtn17.setEnabled(false);
}

bool FeeReceiptPrinting::fetchPrintNumber() {
    BillState& state = m_parts.state;
    if (state.gs_payID.isEmpty() && updateInProgress(m_session.AppDir))
        state.gs_PrintNo = kUpdatePrintNumber;
    if (!state.gs_PrintNo.isEmpty())
        return true;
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

FeeDetailLines detailLines(ReceiptRecord& record, const ManagementFeeSheet& sheet,
                           const BillState& state) {
    return FeeDetailLines(record, {sheet.Edit11->text(), sheet.Edit12->text(), sheet.QEdit4->text(),
                                   sheet.QEdit5->text(), state.gr_MonDisc});
}

} // namespace

void FeeReceiptPrinting::printA4() {
    const BillState& state = m_parts.state;
    ReportLayout& layout = m_frxReport1;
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

void FeeReceiptPrinting::printThermal() {
    ReceiptRecord& record = m_parts.cds_main_;
    const QString head = record.FieldByName(QStringLiteral("ReportHead")).AsString();
    const QString yearText = head.contains(u'年') ? head.left(head.indexOf(u'年')) : QString();

    ReportLayout& layout = m_frxReport2;
    LayoutTextTarget target(layout, ReceiptPaper::Thermal);
    detailLines(record, m_parts.TabSheet10, m_parts.state).BuildFeeDetailLines(target);
    layout.setText(QStringLiteral("printNo"), QStringLiteral("編號：") + m_parts.state.gs_PrintNo);
    layout.setText(QStringLiteral("remark"),
                   QStringLiteral("備註：") + m_parts.TabSheet10.Edit7->text());
    for (const QString& name :
         {QStringLiteral("AddrName"), QStringLiteral("LiveName"), QStringLiteral("HandName")})
        layout.setText(name, withoutSpaces(record.FieldByName(name).AsString()));
    layout.setText(QStringLiteral("Notice"), m_parts.state.footerNotes);
    ReceiptLayouts::setAppAddress(layout, appAddress());

    const QList<ThermalCopy> copies = ThermalCopy::plan(
        ThermalCopy::Receipt::ManagementFee, yearText, m_parts.QComboBox7.chosenValue(),
        m_parts.CheckBox3.isChecked(), m_parts.CheckBox4.isChecked());
    const ReportData data = ReceiptReportData(record);
    for (qsizetype i = 0; i < copies.size(); ++i) {
        if (i > 0)
            waitBetweenCopies();
        // Each copy is laid out anew from the texts, so one copy's block never moves the next.
        const ReportRenderer renderer(copies.at(i).laidOut(layout), data);
        m_output.print(renderer, copies.at(i).title);
    }
}

QString FeeReceiptPrinting::appAddress() const {
    return ReceiptLayouts::appAddress(m_settings.values());
}

void FeeReceiptPrinting::notice(const QString& text) {
    ShowNotice(m_dialogs, text, m_parts.window.windowTitle());
}
