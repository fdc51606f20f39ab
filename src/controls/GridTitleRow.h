#pragma once

#include <QHeaderView>

class TGTIDBGrid;

// The grid's title row: each title drawn word-wrapped over the fixed colour inside a raised
// edge, in the grid's font, with the sort mark, the row as tall as the tallest title needs.
class GridTitleRow : public QHeaderView {
    Q_OBJECT

public:
    GridTitleRow(TGTIDBGrid& grid, QWidget* parent);

    // The height of the title text; the row adds its margins.
    void setTitleTextHeight(int height);
    int titleTextHeight() const { return m_titleTextHeight; }
    // The height a caption needs, word-wrapped to a column of the given width.
    static int wrappedHeight(const QString& caption, const QFont& font, int columnWidth);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    // A small triangle at the bottom right of the title of the column a client dataset is sorted
    // by: pointing up when ascending, down when descending.
    void drawSortMark(QPainter* painter, const QRect& rect, const QString& fieldName) const;

    TGTIDBGrid& m_grid;
    int m_titleTextHeight = 0;
};
