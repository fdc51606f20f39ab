// Printing a receipt to PDF next to printing an empty page of the same paper, so the figures say
// what the layout costs beyond the PDF writer itself.

#include "RatioReporter.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportUnits.h"
#include "receipts/layouts/ReceiptLayouts.h"
#include "receipts/layouts/ReceiptSamples.h"
#include "receipts/layouts/ThermalCopy.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

// One document in memory, as the PDF folder setting writes it.
void printToMemory(const ReportRenderer& renderer) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(static_cast<int>(ReportUnits::kPerInch));
    renderer.print(writer);
    benchmark::DoNotOptimize(buffer.data().size());
}

void printEmptyPage(const QPageSize& paper) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(static_cast<int>(ReportUnits::kPerInch));
    writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    painter.end();
    benchmark::DoNotOptimize(buffer.data().size());
}

QList<ThermalCopy> threeCopies() {
    return ThermalCopy::plan(ThermalCopy::Receipt::ManagementFee, QStringLiteral("106"),
                             QStringLiteral("3"), true, true);
}

void A4_Receipt(benchmark::State& state) {
    const ReportLayout designed = ReceiptLayouts::load(QStringLiteral("frxReport1"));
    const ReportData record = ReceiptSamples::feeRecord(ReceiptSamples::kBarcode);
    for (auto _ : state) {
        ReportLayout layout = designed;
        ReceiptSamples::fillFeeA4(layout);
        printToMemory(ReportRenderer(layout, record));
    }
}

void A4_Empty(benchmark::State& state) {
    for (auto _ : state)
        printEmptyPage(QPageSize(QPageSize::A4));
}

void Thermal3_Receipt(benchmark::State& state) {
    ReportLayout designed = ReceiptLayouts::load(QStringLiteral("frxReport2"));
    ReceiptSamples::fillFeeThermal(designed);
    const ReportData record = ReceiptSamples::feeRecord(ReceiptSamples::kBarcode);
    const QList<ThermalCopy> copies = threeCopies();
    for (auto _ : state) {
        for (const ThermalCopy& copy : copies)
            printToMemory(ReportRenderer(copy.laidOut(designed), record));
    }
}

void Thermal3_Empty(benchmark::State& state) {
    const QList<ThermalCopy> copies = threeCopies();
    for (auto _ : state) {
        for (const ThermalCopy& copy : copies) {
            printEmptyPage(QPageSize(QSizeF(72, copy.pageHeightMillimetres), QPageSize::Millimeter,
                                     QString(), QPageSize::ExactMatch));
        }
    }
}

} // namespace

BENCHMARK(A4_Receipt)->Name("A4/Receipt")->Unit(benchmark::kMillisecond);
BENCHMARK(A4_Empty)->Name("A4/Empty")->Unit(benchmark::kMillisecond);
BENCHMARK(Thermal3_Receipt)->Name("Thermal3/Receipt")->Unit(benchmark::kMillisecond);
BENCHMARK(Thermal3_Empty)->Name("Thermal3/Empty")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Fonts need a GUI application; no window is opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("Receipt", "Empty");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
