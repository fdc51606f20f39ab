#pragma once

#include <QString>
#include <functional>

class ReportRenderer;

// Where finished receipts go: the A4 sheet to a preview the clerk prints from, the thermal copies
// straight to the printer.
class ReceiptOutput {
public:
    virtual ~ReceiptOutput() = default;

    // printed runs after the previewed pages went to the printer.
    virtual void preview(const ReportRenderer& renderer, const std::function<void()>& printed) = 0;
    // Throws std::runtime_error with a message for the clerk when nothing could be printed.
    virtual void print(const ReportRenderer& renderer, const QString& documentName) = 0;
};
