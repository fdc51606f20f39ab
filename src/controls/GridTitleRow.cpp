/*
 * Draws the grid's column titles: a raised cell, the wrapped caption and a small triangle for the
 * table's sort order. The height of the text is set from outside through setTitleTextHeight, and
 * sizeHint turns it into the header's height; wrappedHeight measures a caption under the wrapping
 * used for painting. Colours, fonts and captions are read from the grid at each painting.
 */
#include "controls/GridTitleRow.h"

#include "controls/GTIDBGrid.h"
#include "platform/dataset/MemoryTable.h"

#include <QPainter>

namespace {

constexpr int kWrapFlags = Qt::TextWordWrap | Qt::TextExpandTabs;
// Above and below the title text.
constexpr int kMargins = 4;

} // namespace

GridTitleRow::GridTitleRow(TGTIDBGrid& grid, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_grid(grid) {
    // A header built by hand is not clickable until told so, unlike the one QTableView makes
    // itself.
    setSectionsClickable(true);
    setHighlightSections(false);
}

void GridTitleRow::setTitleTextHeight(int height) {
    if (m_titleTextHeight == height)
        return;
    m_titleTextHeight = height;
    updateGeometry();
}

int GridTitleRow::wrappedHeight(const QString& caption, const QFont& font, int columnWidth) {
    // The width less 3 and the wrap flags must match the text area in paintSection, or the
    // measured lines differ from the painted ones. The 10,000 is room to grow downwards; a column
    // of 3 pixels or less is measured as 1 wide.
    const QRect room(0, 0, std::max(columnWidth - 3, 1), 10'000);
    return QFontMetrics(font).boundingRect(room, kWrapFlags, caption).height();
}

QSize GridTitleRow::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(std::max(m_titleTextHeight, fontMetrics().height()) + kMargins);
    return size;
}

void GridTitleRow::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (logicalIndex < 0 || logicalIndex >= m_grid.columnCount())
        return;
    const TGTIDBGridColumn& column = m_grid.column(logicalIndex);
    const QPalette& palette = m_grid.palette();
    painter->save();
    // A raised inner edge: light along the top and left, dark along the bottom and right.
    painter->setPen(palette.color(QPalette::Light));
    painter->drawLine(rect.bottomLeft(), rect.topLeft());
    painter->drawLine(rect.topLeft(), rect.topRight());
    painter->setPen(palette.color(QPalette::Dark));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.bottomRight(), rect.topRight());
    // One pixel in on each side, so that the edge lines stay visible.
    painter->fillRect(rect.adjusted(1, 1, -1, -1), m_grid.FixedColor());
    if (!column.TitleCaption.isEmpty()) {
        // The grid's font, at the title font's size when the grid's is at least that large.
        QFont font = m_grid.font();
        if (column.TitleFont) {
            // The title font can only shrink the text: grid 16 and title 12 give 12, grid 10 and
            // title 12 stay at 10.
            const int titleSize = QFontInfo(*column.TitleFont).pixelSize();
            if (QFontInfo(font).pixelSize() >= titleSize)
                font.setPixelSize(titleSize);
        }
        painter->setFont(font);
        painter->setPen(column.TitleFontColor.isValid() ? column.TitleFontColor
                                                        : palette.color(QPalette::WindowText));
        const QRect room(rect.left() + 2, rect.top() + 2, rect.width() - 3, rect.height() - 3);
        painter->drawText(room, kWrapFlags | int(column.TitleAlignment & Qt::AlignHorizontal_Mask),
                          column.TitleCaption);
        // Drawn after the caption, so the mark lies on top of a long title; a column without a
        // caption gets no mark.
        drawSortMark(painter, rect, column.FieldName);
    }
    painter->restore();
}

void GridTitleRow::drawSortMark(QPainter* painter, const QRect& rect,
                                const QString& fieldName) const {
    const MemoryTable* table = m_grid.DataSet();
    if (table == nullptr || table->Kind() != TableKind::ClientDataSet || fieldName.isEmpty())
        return;
    // The index name alone tells the direction: for a field NAME, index NAME is ascending and
    // NAMED descending; with another name no mark is drawn.
    const bool ascending = table->IndexName() == fieldName;
    if (!ascending && table->IndexName() != fieldName + QLatin1Char('D'))
        return;
    const int width = rect.width();
    const int height = rect.height();
    // In a section 100 × 20 the ascending mark has its base at y 17, from x 89 to 98, and its tip
    // at 94,12; descending swaps the two heights.
    const int baseY = ascending ? height - 3 : height - 8;
    const int tipY = ascending ? height - 8 : height - 3;
    const QPoint corner = rect.topLeft();
    const QPoint start = corner + QPoint(width - 11, baseY);
    const QPoint tip = corner + QPoint(width - 6, tipY);
    const QPoint end = corner + QPoint(width - 2, baseY);
    // A dark edge from the base towards the tip, light edges round the rest; the dark one drawn
    // last, so the corner it starts from stays dark.
    painter->setPen(Qt::white);
    painter->drawLine(tip, end);
    painter->drawLine(end, start);
    painter->setPen(Qt::black);
    painter->drawLine(start, tip);
}
