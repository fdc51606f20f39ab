/*
 * Carries out printing for both ways a receipt leaves the program, and puts the preview's print
 * action under an error guard.
 */
#include "receipts/printing/PrinterReceiptOutput.h"

#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPrinter.h"
#include "platform/sys/ProgramSettings.h"
#include "platform/ui/ErrorGuard.h"

void PrinterReceiptOutput::preview(const ReportRenderer& renderer,
                                   const std::function<void()>& printed) {
    ReportPreview::show(renderer, &m_window, [&] {
        return runGuarded(m_dialogs, [&] {
            print(renderer, QStringLiteral("收據"));
            // Reached only when print did not throw, so a failed print is not reported as printed.
            printed();
        });
    });
}

void PrinterReceiptOutput::print(const ReportRenderer& renderer, const QString& documentName) {
    ReportPrinter::fromSettings(m_settings.values()).print(renderer, documentName);
}
