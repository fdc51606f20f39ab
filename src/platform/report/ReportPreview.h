#pragma once

#include <functional>

class QWidget;
class ReportRenderer;
class QPrinter;

// The preview window of the A4 receipts; the clerk prints from it.
class ReportPreview {
public:
    // Shows the pages modally; printed runs when the clerk sends them to the printer.
    static void show(const ReportRenderer& renderer, QWidget* parent,
                     const std::function<void()>& printed);
};
