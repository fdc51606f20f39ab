#pragma once

#include <QTableView>

class TextTableModel;

// A read-only table of texts, a row selected at a time: the day close's lists. Rows are set
// whole from texts, without an item per cell.
class TextTable : public QTableView {
    Q_OBJECT

public:
    TextTable(const QStringList& headers, QWidget* parent = nullptr);

    void setRows(QList<QStringList> rows);
    int rowCount() const;
    int columnCount() const;
    QString text(int row, int column) const;
    // The row of the current cell, -1 when none.
    int currentRow() const;
    void setCurrentCell(int row, int column);

private:
    TextTableModel* m_model;
};
