/*
 * Renders the four receipt layouts with sample values to PNG files and returns their paths in
 * layout order. Each layout is loaded by name, filled, rendered and saved; the A4 ones give one
 * picture, the thermal ones a picture for each planned copy. A failure to create the folder or
 * write a file throws and leaves the files already written in place.
 */
#include "LayoutPages.h"

#include "platform/report/ReportRenderer.h"
#include "receipts/layouts/ReceiptLayouts.h"
#include "receipts/layouts/ReceiptSamples.h"
#include "receipts/layouts/ThermalCopy.h"

#include <QDir>
#include <stdexcept>

LayoutPages::LayoutPages(QString folder, double dotsPerInch)
    : m_folder(std::move(folder))
    , m_dotsPerInch(dotsPerInch) {}

QStringList LayoutPages::writeAll() const {
    // mkpath also succeeds when the folder is already there, so a second run writes over the
    // earlier pictures.
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error("cannot create " + m_folder.toStdString());
    return writeA4(QStringLiteral("frxReport1")) + writeThermal(QStringLiteral("frxReport2")) +
           writeA4(QStringLiteral("frxReport3")) + writeThermal(QStringLiteral("frxReport4"));
}

QStringList LayoutPages::writeA4(const QString& layoutName) const {
    ReportLayout layout = ReceiptLayouts::load(layoutName);
    // The name decides both the filling and the data, and the two must agree. A name other than
    // frxReport1 is treated as the other-fee sheet.
    const bool fee = layoutName == QLatin1String("frxReport1");
    fee ? ReceiptSamples::fillFeeA4(layout) : ReceiptSamples::fillOtherFeeA4(layout);
    const ReportRenderer renderer(layout, fee ? ReceiptSamples::feeRecord(ReceiptSamples::kBarcode)
                                              : ReceiptSamples::otherFeeCopies());
    return {save(renderer, layoutName)};
}

QStringList LayoutPages::writeThermal(const QString& layoutName) const {
    ReportLayout designed = ReceiptLayouts::load(layoutName);
    const bool fee = layoutName == QLatin1String("frxReport2");
    fee ? ReceiptSamples::fillFeeThermal(designed) : ReceiptSamples::fillOtherFeeThermal(designed);
    const auto receipt = fee ? ThermalCopy::Receipt::ManagementFee : ThermalCopy::Receipt::OtherFee;
    const ReportData data =
        fee ? ReceiptSamples::feeRecord(ReceiptSamples::kBarcode) : ReportData{};

    // Two plans are joined in one list: first the print with notice and codes, then the one with
    // codes alone.
    QList<ThermalCopy> copies =
        ThermalCopy::plan(receipt, QStringLiteral("106"), QStringLiteral("3"), true, true);
    copies.append(
        ThermalCopy::plan(receipt, QStringLiteral("106"), QStringLiteral("1"), false, true));
    QStringList written;
    for (qsizetype index = 0; index < copies.size(); ++index) {
        // Every copy is laid out from the same filled design.
        const ReportRenderer renderer(copies.at(index).laidOut(designed), data);
        // Numbered from 1 across both plans, as in frxReport2-copy1.png.
        written.append(save(renderer, QStringLiteral("%1-copy%2").arg(layoutName).arg(index + 1)));
    }
    return written;
}

QString LayoutPages::save(const ReportRenderer& renderer, const QString& fileStem) const {
    const QString path = QDir(m_folder).filePath(fileStem + QStringLiteral(".png"));
    // Page index 0 is the only page saved, so further pages of a layout would not appear.
    if (!renderer.pageImage(0, m_dotsPerInch).save(path))
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}
