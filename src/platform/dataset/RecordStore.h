#pragma once

#include "platform/dataset/Column.h"
#include "platform/dataset/FieldValue.h"

#include <deque>
#include <vector>

// The records of a table in their natural order (as loaded and added), one column per field,
// each record with an id that stays its own while rows move. A column stays where it is while
// further columns are added, so field handles may keep it.
class RecordStore {
public:
    // Columns follow the table's field definitions; add and clear them only while empty.
    void addColumn(FieldType type) { m_columns.emplace_back(type); }
    void clearColumns() { m_columns.clear(); }
    // Removes every record; the columns stay.
    void clear();

    int fieldCount() const { return int(m_columns.size()); }
    qsizetype rowCount() const { return qsizetype(m_ids.size()); }
    const Column& column(int field) const { return m_columns[std::size_t(field)]; }
    // Null for a field the table does not have.
    const Column* columnOrNull(int field) const {
        return field >= 0 && field < fieldCount() ? &m_columns[std::size_t(field)] : nullptr;
    }

    FieldValue value(qsizetype row, int field) const { return column(field).value(row); }
    void setValue(qsizetype row, int field, const FieldValue& value) {
        m_columns[std::size_t(field)].set(row, value);
    }
    quint64 recordId(qsizetype row) const { return m_ids[std::size_t(row)]; }
    // The row of a record id, -1 when it is gone.
    qsizetype rowOfId(quint64 id) const;

    // Inserts an empty record before row (rowCount() appends).
    void insertRow(qsizetype row);
    void removeRow(qsizetype row);

    std::vector<FieldValue> rowValues(qsizetype row) const;
    void setRowValues(qsizetype row, const std::vector<FieldValue>& values);

private:
    std::deque<Column> m_columns;
    std::vector<quint64> m_ids;
    quint64 m_nextId = 1;
};
