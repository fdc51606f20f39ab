// Printing a receipt to PDF next to the bare drawing of the same strings in the same faces on the
// same paper (see BareStrings): the PDF writer's own work, above all embedding the Chinese face,
// is paid by both, so the ratio says what the report engine adds to it.

#include "BareStrings.h"
#include "RatioReporter.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportUnits.h"
#include "receipts/layouts/ReceiptLayouts.h"
#include "receipts/layouts/ReceiptSamples.h"
#include "receipts/layouts/ThermalCopy.h"

#include <QBuffer>
#include <QGuiApplication>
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

void A4_Bare(benchmark::State& state) {
    ReportLayout layout = ReceiptLayouts::load(QStringLiteral("frxReport1"));
    ReceiptSamples::fillFeeA4(layout);
    const BareStrings bare(
        ReportRenderer(layout, ReceiptSamples::feeRecord(ReceiptSamples::kBarcode)), layout);
    for (auto _ : state)
        bare.printToMemory();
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

void Thermal3_Bare(benchmark::State& state) {
    ReportLayout designed = ReceiptLayouts::load(QStringLiteral("frxReport2"));
    ReceiptSamples::fillFeeThermal(designed);
    const ReportData record = ReceiptSamples::feeRecord(ReceiptSamples::kBarcode);
    QList<BareStrings> copies;
    for (const ThermalCopy& copy : threeCopies()) {
        const ReportLayout layout = copy.laidOut(designed);
        copies.append(BareStrings(ReportRenderer(layout, record), layout));
    }
    for (auto _ : state) {
        for (const BareStrings& copy : copies)
            copy.printToMemory();
    }
}

} // namespace

BENCHMARK(A4_Receipt)->Name("A4/Receipt")->Unit(benchmark::kMillisecond);
BENCHMARK(A4_Bare)->Name("A4/Bare")->Unit(benchmark::kMillisecond);
BENCHMARK(Thermal3_Receipt)->Name("Thermal3/Receipt")->Unit(benchmark::kMillisecond);
BENCHMARK(Thermal3_Bare)->Name("Thermal3/Bare")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Fonts need a GUI application; no window is opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("Receipt", "Bare");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
