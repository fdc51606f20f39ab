/*
 * Lays a second table view over the left edge of the grid and keeps it in step. The constructor
 * sets what stays constant and ties the two vertical scroll bars together; follow copies the rest
 * and has to run again after a change to the model, columns, titles or geometry. Both views share
 * one model, selection and delegate.
 */
#include "controls/GridFrozenColumns.h"

#include "controls/GTIDBGrid.h"
#include "controls/GridTitleRow.h"

#include <QHeaderView>
#include <QScrollBar>

GridFrozenColumns::GridFrozenColumns(TGTIDBGrid& grid)
    : QTableView(&grid)
    , m_grid(grid) {
    setHorizontalHeader(new GridTitleRow(grid, this));
    verticalHeader()->hide();
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(NoEditTriggers);
    viewport()->installEventFilter(&grid);
    horizontalHeader()->viewport()->installEventFilter(&grid);
    // Each bar drives the other; this does not loop, because setValue signals nothing when the
    // value is unchanged.
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, grid.verticalScrollBar(),
            &QScrollBar::setValue);
    hide();
}

int GridFrozenColumns::frozenWidth() const {
    const QHeaderView& titles = *m_grid.horizontalHeader();
    int width = 0;
    // FixedCols is one more than the number of frozen columns: 3 means visual columns 0 and 1. A
    // hidden section has size 0 and adds nothing.
    for (int visual = 0; visual < m_grid.FixedCols() - 1; ++visual)
        width += titles.sectionSize(titles.logicalIndex(visual));
    return width;
}

void GridFrozenColumns::follow() {
    const int frozen = m_grid.FixedCols() - 1;
    if (frozen <= 0 || m_grid.model() == nullptr) {
        hide();
        return;
    }
    if (model() != m_grid.model()) {
        setModel(m_grid.model());
        setSelectionModel(m_grid.selectionModel());
        setItemDelegate(m_grid.itemDelegate());
    }
    const QHeaderView& gridTitles = *m_grid.horizontalHeader();
    QHeaderView& titles = *horizontalHeader();
    for (int visual = 0; visual < gridTitles.count(); ++visual) {
        const int logical = gridTitles.logicalIndex(visual);
        // Going from left to right, the positions before visual are already settled, and moving a
        // section there does not disturb them.
        titles.moveSection(titles.visualIndex(logical), visual);
        titles.resizeSection(logical, gridTitles.sectionSize(logical));
        titles.setSectionHidden(logical, visual >= frozen || gridTitles.isSectionHidden(logical));
    }
    static_cast<GridTitleRow&>(titles).setTitleTextHeight(
        static_cast<const GridTitleRow&>(gridTitles).titleTextHeight());
    titles.setVisible(gridTitles.isVisible());
    verticalHeader()->setDefaultSectionSize(m_grid.verticalHeader()->defaultSectionSize());
    const QRect gridViewport = m_grid.viewport()->geometry();
    const int top = gridTitles.isVisible() ? gridTitles.geometry().top() : gridViewport.top();
    // QRect::bottom is the last pixel row inside, hence the + 1: titles at 0 and a viewport from
    // 20 to 219 give a height of 220.
    setGeometry(gridViewport.left(), top, frozenWidth(), gridViewport.bottom() + 1 - top);
    verticalScrollBar()->setValue(m_grid.verticalScrollBar()->value());
    show();
    raise();
}
