/*
 * Decides which thermal copies a receipt needs and turns the designed layout into each of them.
 * plan() gives the copies in print order with title, flags and page height; laidOut() is then
 * called on each with the same design. A height of 0 links the two: it tells laidOut() to let the
 * download block set the page length.
 */
#include "receipts/layouts/ThermalCopy.h"

#include "receipts/layouts/ThermalDownloadBlock.h"

#include <stdexcept>

namespace {

struct ReceiptWording {
    QString titleWord;   // follows the year in every title
    double plainHeight;  // a copy without notice or codes
    double noticeHeight; // the resident's copy with the notice alone
    double fullHeight;   // the resident's copy with notice and codes
};

// Download codes add 41 mm to a page with a notice for both receipts: 128 to 169, and 116 to 157.
ReceiptWording wording(ThermalCopy::Receipt receipt) {
    if (receipt == ThermalCopy::Receipt::ManagementFee)
        return {QStringLiteral("年管理費"), 94.5, 128, 169};
    return {QStringLiteral("年其他收費"), 82, 116, 157};
}

} // namespace

QList<ThermalCopy> ThermalCopy::plan(Receipt receipt, const QString& yearText,
                                     const QString& copyValue, bool notice, bool downloadCodes) {
    // Compared exactly, so "03" or an empty text throws before any copy is planned.
    if (copyValue != QLatin1String("1") && copyValue != QLatin1String("2") &&
        copyValue != QLatin1String("3"))
        throw std::runtime_error(
            QStringLiteral("感應紙列印張數「%1」不是 1、2 或 3").arg(copyValue).toStdString());
    const ReceiptWording words = wording(receipt);
    // Year "106" of a management fee starts each title with "106年管理費".
    const QString titleStart = yearText + words.titleWord;
    QList<ThermalCopy> copies;
    if (copyValue == QLatin1String("3"))
        copies.append({titleStart + QStringLiteral("管理公司存查聯"), words.plainHeight});
    if (copyValue != QLatin1String("1"))
        copies.append({titleStart + QStringLiteral("管委會存查聯"), words.plainHeight});

    ThermalCopy resident{titleStart + QStringLiteral("住戶收執聯"), words.plainHeight, notice,
                         downloadCodes};
    // With neither extra the resident's copy keeps the plain height. Codes without a notice get 0,
    // since the block moves up into the notice's place.
    if (notice && downloadCodes)
        resident.pageHeightMillimetres = words.fullHeight;
    else if (notice)
        resident.pageHeightMillimetres = words.noticeHeight;
    else if (downloadCodes)
        resident.pageHeightMillimetres = 0;
    copies.append(resident);
    return copies;
}

ReportLayout ThermalCopy::laidOut(const ReportLayout& designed) const {
    // Works on a copy, so one copy's changes do not reach the next.
    ReportLayout layout = designed;
    layout.setText(QStringLiteral("reportHead"), title);
    layout.setVisible(QStringLiteral("ShapeNotice"), showsNotice);
    layout.setVisible(QStringLiteral("Notice"), showsNotice);
    ThermalDownloadBlock::setVisible(layout, showsDownloadCodes);
    if (pageHeightMillimetres > 0)
        layout.setPageHeightMillimetres(pageHeightMillimetres);
    else
        ThermalDownloadBlock::moveUnderReceiptBox(layout);
    return layout;
}
