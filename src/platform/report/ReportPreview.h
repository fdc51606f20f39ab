#pragma once

#include <functional>

class QWidget;
class ReportRenderer;

// The preview window of a report: the pages as they will print, with "列印" and "關閉". Printing
// goes through the caller, so the preview prints where every other report prints.
class ReportPreview {
public:
    // Shows the pages modally. print runs when the clerk presses "列印" and says whether the
    // pages went out: the window then closes; otherwise it stays open for another try.
    static void show(const ReportRenderer& renderer, QWidget* parent,
                     const std::function<bool()>& print);
};
