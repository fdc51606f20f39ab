/*
 * Sends a rendered report to one of two places: a numbered PDF file when a PDF folder is set,
 * otherwise a printer. Page size and drawing come from ReportRenderer::print, which accepts either
 * device, so the code here only finds and prepares the device. A folder that cannot be created or
 * a printer that cannot be used ends in a std::runtime_error before any page is drawn.
 */
#include "platform/report/ReportPrinter.h"

#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportUnits.h"
#include "platform/sys/IniFile.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// The next free number after the highest one already in the folder, so nothing is overwritten.
QString nextPdfPath(const QDir& folder, const QString& documentName) {
    // The name is escaped because it may hold characters that mean something in a pattern. The
    // wildcard below is only a first sieve: it also lets through a file such as name-draft.pdf,
    // which this pattern drops.
    const QRegularExpression numbered(
        QStringLiteral("^%1-(\\d+)\\.pdf$").arg(QRegularExpression::escape(documentName)));
    int highest = 0;
    const QStringList existing =
        folder.entryList({documentName + QStringLiteral("-*.pdf")}, QDir::Files);
    for (const QString& file : existing) {
        const QRegularExpressionMatch match = numbered.match(file);
        if (match.hasMatch())
            highest = std::max(highest, match.captured(1).toInt());
    }
    // Padded to four digits: after 0001 and 0007 comes 0008, so gaps are not refilled, and an
    // empty folder starts at 0001.
    return folder.filePath(
        QStringLiteral("%1-%2.pdf").arg(documentName).arg(highest + 1, 4, 10, QLatin1Char('0')));
}

} // namespace

ReportPrinter::ReportPrinter(QString printerName, QString pdfFolder)
    : m_printerName(std::move(printerName))
    , m_pdfFolder(std::move(pdfFolder)) {}

ReportPrinter ReportPrinter::fromSettings(const IniFile& settings) {
    return ReportPrinter(
        settings.value(QStringLiteral("Print"), QStringLiteral("Printer")).trimmed(),
        settings.value(QStringLiteral("Print"), QStringLiteral("PdfDir")).trimmed());
}

QString ReportPrinter::print(const ReportRenderer& renderer, const QString& documentName) const {
    if (!m_pdfFolder.isEmpty())
        return printToPdf(renderer, documentName);
    printOnPrinter(renderer, documentName);
    return {};
}

QString ReportPrinter::printToPdf(const ReportRenderer& renderer,
                                  const QString& documentName) const {
    QDir folder(m_pdfFolder);
    // mkpath on "." creates the folder itself with any missing parents, and also succeeds when it
    // already exists.
    if (!folder.mkpath(QStringLiteral(".")))
        fail(QStringLiteral("無法建立 PDF 資料夾 %1").arg(m_pdfFolder));
    const QString path = nextPdfPath(folder, documentName);
    QPdfWriter writer(path);
    // At 96 dots per inch one device dot is one layout unit, so the scale in ReportRenderer::print
    // comes out as 1.
    writer.setResolution(static_cast<int>(ReportUnits::kPerInch));
    writer.setTitle(documentName);
    writer.setCreator(QStringLiteral("Kestrum"));
    renderer.print(writer);
    return path;
}

void ReportPrinter::printOnPrinter(const ReportRenderer& renderer,
                                   const QString& documentName) const {
    // With no printer installed QPrinter quietly turns into an unnamed PDF file: refuse that.
    const QPrinterInfo info = m_printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                      : QPrinterInfo::printerInfo(m_printerName);
    if (info.isNull()) {
        fail(m_printerName.isEmpty()
                 ? QStringLiteral("沒有安裝印表機，無法列印。")
                 : QStringLiteral("找不到印表機「%1」，無法列印。").arg(m_printerName));
    }
    QPrinter printer(info, QPrinter::HighResolution);
    // Checked again after construction, because QPrinter can still fall back to PDF output for a
    // printer that was found.
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat)
        fail(QStringLiteral("印表機「%1」無法使用，無法列印。").arg(info.printerName()));
    printer.setDocName(documentName);
    // Without this the origin would sit at the printer's own printable area instead of the paper's
    // corner.
    printer.setFullPage(true);
    renderer.print(printer);
}
