/*
 * Copies a table's display texts into report data, reading by position so the table's current
 * record is not moved.
 */
#include "receipts/printing/ReceiptReportData.h"

#include "platform/dataset/MemoryTable.h"

namespace {

ReportFields rowAt(MemoryTable& table, qsizetype position) {
    ReportFields row;
    for (int index = 0; index < table.FieldCount(); ++index)
        row.insert(table.FieldDefAt(index).name(),
                   table.FieldAtPosition(index, position).DisplayText());
    return row;
}

} // namespace

ReportData ReceiptReportData(MemoryTable& table) {
    ReportData data;
    for (qsizetype position = 0; position < table.RecordCount(); ++position)
        data.rows.append(rowAt(table, position));
    // RecNo counts from 1 and positions from 0, so record 1 is position 0. An empty table leaves
    // current unset.
    if (!table.IsEmpty())
        data.current = rowAt(table, table.RecNo() - 1);
    return data;
}
