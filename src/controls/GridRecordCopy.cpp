/*
 * Keeps records as lists of values, apart from the table's own records. copy fills the buffer and
 * paste reads it without using it up, so one copy can be pasted repeatedly.
 */
#include "controls/GridRecordCopy.h"

#include "platform/dataset/DataSetError.h"
#include "platform/dataset/MemoryTable.h"

#include <algorithm>

QList<FieldValue> GridRecordCopy::valuesOf(MemoryTable& table) {
    QList<FieldValue> values;
    for (int field = 0; field < table.FieldCount(); ++field)
        values.append(table.Fields(field).Value());
    return values;
}

void GridRecordCopy::copy(MemoryTable& table, const QList<Bookmark>& selected) {
    // The selection in the order the table shows it, whatever order it was made in.
    QList<std::pair<qsizetype, Bookmark>> rows;
    // RecNo is read from the current record, so a first pass visits each bookmark for its number
    // and a second reads the values in sorted order. Invalid bookmarks drop out; if none is left,
    // the current record is copied.
    for (const Bookmark bookmark : selected) {
        if (!table.BookmarkValid(bookmark))
            continue;
        table.GotoBookmark(bookmark);
        rows.append({table.RecNo(), bookmark});
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto& left, const auto& right) { return left.first < right.first; });
    QList<QList<FieldValue>> copied;
    if (rows.isEmpty()) {
        copied.append(valuesOf(table));
    } else {
        for (const auto& [recNo, bookmark] : std::as_const(rows)) {
            table.GotoBookmark(bookmark);
            copied.append(valuesOf(table));
        }
    }
    // Replaced only at the end, so an error while reading leaves the earlier copy in place.
    gv_CopyData = std::move(copied);
}

void GridRecordCopy::paste(MemoryTable& table) const {
    if (!gv_CopyData)
        throw DataSetError(QStringLiteral("尚未複製紀錄，沒有可貼上的資料"));
    for (const QList<FieldValue>& record : *gv_CopyData) {
        table.Append();
        // Values go by position, up to the shorter side: 5 copied values fill only 3 fields of a
        // 3-field table.
        const int fields = std::min(table.FieldCount(), int(record.size()));
        for (int index = 0; index < fields; ++index) {
            Field field = table.Fields(index);
            if (field.IsNull() || field.AsString().isEmpty())
                field.SetValue(record[index]);
        }
        table.Post();
    }
}
