#pragma once

#include <QTableView>

class TGTIDBGrid;

// The frozen columns: a view of the grid's first columns laid over its left edge, drawn by the
// grid's own painter, scrolling up and down with the grid but never sideways. Its mouse events
// go to the grid, which treats them as clicks on fixed cells.
class GridFrozenColumns : public QTableView {
    Q_OBJECT

public:
    explicit GridFrozenColumns(TGTIDBGrid& grid);

    // Follows the grid's model, frozen count, column widths and order, and geometry.
    void follow();
    // Width of the frozen columns; 0 when none are frozen.
    int frozenWidth() const;

private:
    TGTIDBGrid& m_grid;
};
