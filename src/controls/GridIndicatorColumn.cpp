/*
 * Paints the narrow vertical header beside the grid's rows. Each section is drawn from what the
 * grid holds at that moment: its colours, its table's record number and state, and its selected
 * rows. No copy of these is kept here, so a change shows only when the header is repainted.
 */
#include "controls/GridIndicatorColumn.h"

#include "controls/GTIDBGrid.h"
#include "platform/dataset/MemoryTable.h"

#include <QPainter>

namespace {

constexpr int kWidth = 12;

QString markOf(TableState state) {
    switch (state) {
    case TableState::Edit:
        return QStringLiteral("I");
    case TableState::Insert:
        return QStringLiteral("*");
    default:
        return QStringLiteral("▶");
    }
}

} // namespace

GridIndicatorColumn::GridIndicatorColumn(TGTIDBGrid& grid, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
    , m_grid(grid) {
    setSectionResizeMode(QHeaderView::Fixed);
    setHighlightSections(false);
}

QSize GridIndicatorColumn::sizeHint() const {
    return {kWidth, defaultSectionSize()};
}

void GridIndicatorColumn::paintSection(QPainter* painter, const QRect& rect,
                                       int logicalIndex) const {
    const QPalette& palette = m_grid.palette();
    painter->save();
    painter->fillRect(rect, m_grid.FixedColor());
    painter->setPen(palette.color(QPalette::Dark));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    const MemoryTable* table = m_grid.DataSet();
    painter->setPen(palette.color(QPalette::WindowText));
    // RecNo counts from 1 and sections from 0: record 3 is section 2. The current record's mark
    // takes precedence over the selection dot.
    if (table != nullptr && logicalIndex == table->RecNo() - 1) {
        QFont small = painter->font();
        // 6 pixels less than the row, but at least 6: a row of 20 gives 14, a row of 10 gives 6.
        small.setPixelSize(std::max(rect.height() - 6, 6));
        painter->setFont(small);
        painter->drawText(rect, Qt::AlignCenter, markOf(table->State()));
    } else if (m_grid.isSelectedRow(logicalIndex)) {
        painter->setBrush(palette.color(QPalette::WindowText));
        painter->drawEllipse(rect.center(), 2, 2);
    }
    painter->restore();
}
