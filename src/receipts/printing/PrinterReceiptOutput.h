#pragma once

#include "receipts/printing/ReceiptOutput.h"

class Dialogs;
class QWidget;
struct SessionInfo;

// Receipts on the office's printer, or as numbered PDF files, as the settings file says; read at
// each print so a changed printer counts at once.
class PrinterReceiptOutput final : public ReceiptOutput {
public:
    PrinterReceiptOutput(const SessionInfo& session, QWidget& window, Dialogs& dialogs)
        : m_session(session)
        , m_window(window)
        , m_dialogs(dialogs) {}

    void preview(const ReportRenderer& renderer, const std::function<void()>& printed) override;
    void print(const ReportRenderer& renderer, const QString& documentName) override;

private:
    const SessionInfo& m_session; // its settings file names the printer
    QWidget& m_window;
    Dialogs& m_dialogs;
};
