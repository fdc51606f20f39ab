#pragma once

#include <QObject>
#include <QStringList>

class Dialogs;
class Field;
class FieldValue;
class MemoryTable;
class QPushButton;
class TGTIDBGrid;

// A grid's own sort window: one line per column of the grid with a tick "選", the column's title
// and field name, and the order "順序" in which the columns were ticked. "排序" hides it and
// orders the grid's table by the ticked fields. Built once, on the grid's parent; it keeps its
// ticks when hidden and hides itself when it loses the focus.
class GridSortWindow : public QObject {
    Q_OBJECT

public:
    // orderFields: the fields the table was ordered by before the clerk sorted; they start ticked.
    GridSortWindow(TGTIDBGrid& grid, Dialogs& dialogs, const QStringList& orderFields);

    // Shows the window as the clerk left it and gives it the focus.
    void showAgain();

    TGTIDBGrid& sortGrid() const { return *gt_SortGD; }
    QPushButton& sortButton() const { return *gt_Bt; }
    MemoryTable& sortTable() const { return *gt_SortDB; }

signals:
    // "排序" was pressed and the table took the order (also when nothing was ticked).
    void applied();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTable();
    void placeWindow();
    void fill(const QStringList& orderFields);
    // A tick numbers its column after the highest number so far; an untick clears the number.
    void numberTick(Field& tick, const FieldValue& newValue);
    void apply();

    TGTIDBGrid& m_grid;
    MemoryTable* gt_SortDB;
    TGTIDBGrid* gt_SortGD;
    QPushButton* gt_Bt;
};
