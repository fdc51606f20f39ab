#pragma once

#include "platform/dataset/FieldValue.h"

#include <vector>

// The records of a table in their natural order (as loaded and added), one row of values per
// record in one flat array, each record with an id that stays its own while rows move.
class RecordStore {
public:
    void reset(int fieldCount);
    void clear();

    int fieldCount() const { return m_fieldCount; }
    qsizetype rowCount() const { return qsizetype(m_ids.size()); }

    const FieldValue& value(qsizetype row, int field) const {
        return m_values[std::size_t(row * m_fieldCount + field)];
    }
    FieldValue& value(qsizetype row, int field) {
        return m_values[std::size_t(row * m_fieldCount + field)];
    }
    quint64 recordId(qsizetype row) const { return m_ids[std::size_t(row)]; }
    // The row of a record id, -1 when it is gone.
    qsizetype rowOfId(quint64 id) const;

    // Inserts an empty record before row (rowCount() appends).
    void insertRow(qsizetype row);
    void removeRow(qsizetype row);

    std::vector<FieldValue> rowValues(qsizetype row) const;
    void setRowValues(qsizetype row, std::vector<FieldValue> values);

private:
    int m_fieldCount = 0;
    std::vector<FieldValue> m_values;
    std::vector<quint64> m_ids;
    quint64 m_nextId = 1;
};
