#pragma once

#include "receipts/printing/ReceiptOutput.h"

class Dialogs;
class ProgramSettings;
class QWidget;

// Receipts on the office's printer, or as numbered PDF files, as the settings say at the moment
// of printing.
class PrinterReceiptOutput final : public ReceiptOutput {
public:
    PrinterReceiptOutput(const ProgramSettings& settings, QWidget& window, Dialogs& dialogs)
        : m_settings(settings)
        , m_window(window)
        , m_dialogs(dialogs) {}

    void preview(const ReportRenderer& renderer, const std::function<void()>& printed) override;
    void print(const ReportRenderer& renderer, const QString& documentName) override;

private:
    const ProgramSettings& m_settings; // they name the printer or the PDF folder
    QWidget& m_window;
    Dialogs& m_dialogs;
};
