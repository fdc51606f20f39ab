/*
 * Turns a layout and its data into a flat display list once, in the constructor, and afterwards
 * only draws from it. Placement fixes the page, rectangle, expanded text and line breaks of each
 * object, so preview, printer, PDF and image break lines and pages alike. Drawing goes through
 * drawPage, which expects a painter already scaled to layout units; print and pageImage set that
 * scale themselves. The list keeps pointers into the renderer's own layout, so that layout must
 * not change after construction.
 */
#include "platform/report/ReportRenderer.h"

#include "platform/report/FieldText.h"
#include "platform/report/ReportAlignment.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportUnits.h"
#include "platform/report/TextLines.h"
#include "platform/report/ZintSymbol.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <stdexcept>

namespace {

// Band heights are given to two decimals; a band that overshoots the area by rounding alone
// still fits.
constexpr double kFitTolerance = 0.01;
constexpr double kThinLine = 1.0;
constexpr double kBarcodeModule = 1.5; // scale factor of the receipts' barcodes
constexpr double kBarcodeTextGap = 2.0;
constexpr double kQrQuietModules = 2.0;
constexpr int kA4PaperCode = 9;

QPen thinPen(bool dotted) {
    QPen pen(Qt::black, kThinLine, dotted ? Qt::DotLine : Qt::SolidLine);
    // A flat cap ends the line exactly at its end points; a square cap would lengthen it by half
    // the pen width.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Splits the object's height between bars and readable text: a height of 50 with 16-unit
// characters leaves 50 - 18 = 32 for the bars. The symbol's own height is ignored, and its width
// follows the value at a fixed module size rather than the object's width. A value that cannot be
// encoded, or a box with no room for bars, draws nothing.
void drawBarcode(QPainter& painter, const ReportObject& object, const ReportDisplayItem& item) {
    const QFont font = ReportFonts::font(object.font.family, object.font.pixelHeight, false);
    const double textHeight = object.font.pixelHeight + kBarcodeTextGap;
    const double barHeight = item.rect.height() - textHeight;
    const ZintSymbol symbol = ZintSymbol::code39(item.text);
    if (!symbol.isValid() || barHeight <= 0)
        return;
    for (const QRectF& bar : symbol.modules()) {
        painter.fillRect(QRectF(item.rect.left() + bar.left() * kBarcodeModule, item.rect.top(),
                                bar.width() * kBarcodeModule, barHeight),
                         Qt::black);
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The text is centred under the bars actually drawn, not within the object's box.
    const double barsWidth = symbol.size().width() * kBarcodeModule;
    painter.drawText(QRectF(item.rect.left(), item.rect.top() + barHeight + kBarcodeTextGap / 2,
                            barsWidth, object.font.pixelHeight + kBarcodeTextGap),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, item.text);
}

void drawQrCode(QPainter& painter, const ReportDisplayItem& item) {
    const ZintSymbol symbol = ZintSymbol::qrCode(item.text);
    if (!symbol.isValid())
        return;
    const double side = std::min(item.rect.width(), item.rect.height());
    // The quiet zone is counted into the side: 21 modules in a box of 100 give 100 / (21 + 4) = 4
    // units each, so the symbol takes 84 and leaves 8 free on each side.
    const double module = side / (symbol.size().width() + 2 * kQrQuietModules);
    const QPointF origin =
        item.rect.center() - QPointF(symbol.size().width(), symbol.size().height()) * (module / 2);
    for (const QRectF& dark : symbol.modules()) {
        painter.fillRect(QRectF(origin.x() + dark.left() * module, origin.y() + dark.top() * module,
                                dark.width() * module, dark.height() * module),
                         Qt::black);
    }
}

} // namespace

ReportRenderer::ReportRenderer(ReportLayout layout, const ReportData& data)
    : m_layout(std::move(layout)) {
    // Must come before any placement, because placeObjects already measures text with these fonts.
    ReportFonts::install();
    const QPointF area(ReportUnits::fromMillimetres(m_layout.marginsMillimetres.left()),
                       ReportUnits::fromMillimetres(m_layout.marginsMillimetres.top()));
    const double areaHeight = m_layout.areaSize().height();
    const ReportBand* master = m_layout.band(ReportBandKind::MasterData);
    const ReportBand* footer = m_layout.band(ReportBandKind::PageFooter);
    // Rows may fill the page down to this line; without a footer that is the bottom of the
    // printable area.
    const double footerTop = footer ? areaHeight - footer->size.height() : areaHeight;

    int page = 0;
    if (master) {
        double bandTop = 0;
        for (const ReportFields& row : data.rows) {
            // With footerTop at 1000 and a band 300 high, rows land at 0, 300 and 600; the fourth
            // would end at 1200 and opens a new page. The test for bandTop > 0 keeps a band taller
            // than the page from leaving an empty page before it.
            if (bandTop > 0 && bandTop + master->size.height() > footerTop + kFitTolerance) {
                ++page;
                bandTop = 0;
            }
            placeObjects(master->objects, page, area + QPointF(0, bandTop), row);
            bandTop += master->size.height();
        }
    }
    // Without rows or without a master band this is still one page, so footer and page objects are
    // printed.
    m_pageCount = page + 1;
    // Footers wait until the page count is known. They and the page objects read data.current, not
    // a master row.
    for (int footerPage = 0; footer && footerPage < m_pageCount; ++footerPage)
        placeObjects(footer->objects, footerPage, area + QPointF(0, footerTop), data.current);
    // Placed last, so page objects are drawn over bands and footers.
    for (int objectPage = 0; objectPage < m_pageCount; ++objectPage)
        placeObjects(m_layout.pageObjects, objectPage, area, data.current);
}

// Appends one display item per object, moved from its band's coordinates to the paper's by origin.
// Hidden objects are listed too and skipped only when drawing.
void ReportRenderer::placeObjects(const QList<ReportObject>& objects, int page, QPointF origin,
                                  const ReportFields& row) {
    for (const ReportObject& object : objects) {
        ReportDisplayItem item;
        item.name = object.name;
        item.page = page;
        item.rect = object.bounds.translated(origin);
        item.text = object.readsFields ? FieldText::expand(object.text, row) : object.text;
        item.visible = object.visible;
        if (object.kind == ReportObjectKind::Text)
            item.lines = TextLines::fitting(item.text, object.font, object.bounds.size());
        // Both lists grow together, since drawPage pairs them by index. The pointer stays valid
        // because the objects belong to m_layout and the renderer cannot be copied.
        m_objects.append(&object);
        m_items.append(item);
    }
}

// Searches in placement order, so for a master object repeated on a page this is the first row's
// item. Pages count from 0 here but from 1 in the message.
const ReportDisplayItem& ReportRenderer::item(const QString& objectName, int page) const {
    for (const ReportDisplayItem& candidate : m_items) {
        if (candidate.name == objectName && candidate.page == page)
            return candidate;
    }
    throw std::runtime_error(QStringLiteral("版面 %1 第 %2 頁沒有物件 %3")
                                 .arg(m_layout.name)
                                 .arg(page + 1)
                                 .arg(objectName)
                                 .toStdString());
}

QPageSize ReportRenderer::pageSize() const {
    // For this code the standard size is used and the layout's millimetres are not read, so a
    // changed page height affects the paper only under other codes.
    if (m_layout.paperSizeCode == kA4PaperCode)
        return QPageSize(QPageSize::A4);
    // ExactMatch keeps a custom size from being replaced by a standard one that is merely close.
    return QPageSize(m_layout.pageSizeMillimetres, QPageSize::Millimeter, m_layout.name,
                     QPageSize::ExactMatch);
}

void ReportRenderer::drawPage(QPainter& painter, int page) const {
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        const ReportDisplayItem& item = m_items.at(index);
        if (item.page == page && item.visible)
            drawItem(painter, *m_objects.at(index), item);
    }
}

void ReportRenderer::drawItem(QPainter& painter, const ReportObject& object,
                              const ReportDisplayItem& item) const {
    switch (object.kind) {
    case ReportObjectKind::Text:
        TextLines::draw(painter, item.lines, object.font, item.rect,
                        horizontalAlignment(object.align));
        break;
    case ReportObjectKind::Rectangle:
        painter.setPen(thinPen(false));
        // An unfilled rectangle leaves whatever was drawn before it visible inside.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
        break;
    case ReportObjectKind::Line:
        painter.setPen(thinPen(object.dotted));
        // The box's diagonal: a height of 0 gives a horizontal line, a width of 0 a vertical one.
        painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        break;
    case ReportObjectKind::Barcode:
        drawBarcode(painter, object, item);
        break;
    case ReportObjectKind::Picture:
        drawQrCode(painter, item);
        break;
    }
}

void ReportRenderer::print(QPagedPaintDevice& device) const {
    // Set before begin(), which already starts the first page.
    device.setPageLayout(QPageLayout(pageSize(), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error(
            QStringLiteral("無法開始列印 %1").arg(m_layout.name).toStdString());
    // A 600 dpi device gets a scale of 600 / 96 = 6.25.
    painter.scale(device.logicalDpiX() / ReportUnits::kPerInch,
                  device.logicalDpiY() / ReportUnits::kPerInch);
    for (int page = 0; page < m_pageCount; ++page) {
        if (page > 0)
            device.newPage();
        drawPage(painter, page);
    }
    painter.end();
}

QImage ReportRenderer::pageImage(int page, double dotsPerInch) const {
    const double scale = dotsPerInch / ReportUnits::kPerInch;
    const QSizeF paper = pageSize().size(QPageSize::Millimeter);
    // A4 at 96 dots per inch becomes 794 by 1123 pixels.
    QImage image(QSizeF(ReportUnits::fromMillimetres(paper.width()) * scale,
                        ReportUnits::fromMillimetres(paper.height()) * scale)
                     .toSize(),
                 QImage::Format_RGB32);
    const int dotsPerMetre = qRound(dotsPerInch / ReportUnits::kMillimetresPerInch * 1000);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage holds uninitialised pixels, and drawPage does not paint the paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    drawPage(painter, page);
    return image;
}
