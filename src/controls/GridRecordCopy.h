#pragma once

#include "platform/dataset/Bookmark.h"
#include "platform/dataset/FieldValue.h"

#include <QList>
#include <optional>

class MemoryTable;

// The grid's record copy buffer: copies whole records of a table by value and appends copies of
// them again, field by field in the table's field order.
class GridRecordCopy {
public:
    // Copies the selected records in the table's order, or the current one when none is selected;
    // the table is left on the last record copied.
    void copy(MemoryTable& table, const QList<Bookmark>& selected);
    // Appends one record per copied one; a field the new record fills itself keeps its value.
    // Raises DataSetError before anything was copied, and when a record cannot be stored: the
    // records stored before it stay.
    void paste(MemoryTable& table) const;

    bool hasCopy() const { return gv_CopyData.has_value(); }
    qsizetype count() const { return gv_CopyData ? gv_CopyData->size() : 0; }

private:
    static QList<FieldValue> valuesOf(MemoryTable& table);

    std::optional<QList<QList<FieldValue>>> gv_CopyData;
};
