#pragma once

#include <QHeaderView>

class TGTIDBGrid;

// The grid's indicator column: the current record's row shows an arrow while browsing, a bar
// while edited and a star when new; rows of the multi-selection show a dot.
class GridIndicatorColumn : public QHeaderView {
    Q_OBJECT

public:
    GridIndicatorColumn(TGTIDBGrid& grid, QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TGTIDBGrid& m_grid;
};
