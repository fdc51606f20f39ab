#include "receipts/printing/PrinterReceiptOutput.h"

#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPrinter.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/ErrorGuard.h"
#include "service/SessionInfo.h"

void PrinterReceiptOutput::preview(const ReportRenderer& renderer,
                                   const std::function<void()>& printed) {
    ReportPreview::show(renderer, &m_window, [&] {
        return runGuarded(m_dialogs, [&] {
            print(renderer, QStringLiteral("收據"));
            printed();
        });
    });
}

void PrinterReceiptOutput::print(const ReportRenderer& renderer, const QString& documentName) {
    ReportPrinter::fromSettings(IniFile(m_session.AutoIniPath)).print(renderer, documentName);
}
