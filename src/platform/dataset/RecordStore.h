#pragma once

#include "platform/dataset/Column.h"
#include "platform/dataset/FieldValue.h"

#include <vector>

class FieldDef;

// The records of a table in their natural order (as loaded and added), one column per field,
// each record with an id that stays its own while rows move.
class RecordStore {
public:
    void reset(const std::vector<FieldDef>& fields);
    void clear();

    int fieldCount() const { return int(m_columns.size()); }
    qsizetype rowCount() const { return qsizetype(m_ids.size()); }
    const Column& column(int field) const { return m_columns[std::size_t(field)]; }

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
    std::vector<Column> m_columns;
    std::vector<quint64> m_ids;
    quint64 m_nextId = 1;
};
