/*
 * Sends thermal copies to the output one after another and converts years for receipts.
 */
#include "receipts/printing/ThermalPrinting.h"

#include "platform/report/ReportRenderer.h"
#include "receipts/printing/ReceiptOutput.h"

#include <QDate>
#include <QEventLoop>
#include <QTimer>

namespace {

// Printers of thermal rolls cut a copy better with a pause before the next one.
constexpr int kCopyGapMs = 500;
constexpr int kRepublicYearOffset = 1911;

void waitBetweenCopies() {
    QEventLoop loop;
    QTimer::singleShot(kCopyGapMs, &loop, &QEventLoop::quit);
    // Repaints and timers go on during the pause, but clicks and keys wait, so no second print can
    // start between copies.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void printThermalCopies(ReceiptOutput& output, const ReportLayout& filled,
                        const QList<ThermalCopy>& copies, const ReportData& data) {
    for (qsizetype i = 0; i < copies.size(); ++i) {
        // Three copies make two pauses. If print throws, the remaining copies are not printed.
        if (i > 0)
            waitBetweenCopies();
        const ReportRenderer renderer(copies.at(i).laidOut(filled), data);
        output.print(renderer, copies.at(i).title);
    }
}

int republicYear(const QDate& day) {
    return day.year() - kRepublicYearOffset;
}
