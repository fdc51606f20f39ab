#pragma once

#include "platform/dataset/MemoryTable.h"

#include <QPointer>
#include <QWidget>

class QTextBrowser;
class TGTIDBGrid;

// The grid's single-record window "單筆資料明細": a tall, narrow window on top of the program's
// other windows showing every column of the current record as an HTML table, following the
// record as the table moves. It takes the table's after-scroll hook while open and hands the
// previous one back when it goes; a table that went first is left alone.
class GridDetailWindow : public QWidget {
    Q_OBJECT

public:
    GridDetailWindow(TGTIDBGrid& grid, MemoryTable& table);
    ~GridDetailWindow() override;

    // The page last written into the view.
    const QString& page() const { return m_page; }
    // Writes the current record's page into the view.
    void render();

private:
    void afterScroll(MemoryTable& table);

    TGTIDBGrid& m_grid;
    QPointer<MemoryTable> m_table;
    MemoryTable::TableHook FormDataSetAfterScroll;
    QTextBrowser* gt_WebBrowser;
    QString m_page;
};
