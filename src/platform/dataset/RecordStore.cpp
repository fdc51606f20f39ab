/*
 * Keeps the columns and the id list in step: adding or removing a row changes each column and
 * m_ids at the same index, so one row number addresses a whole record.
 */
#include "platform/dataset/RecordStore.h"

#include <algorithm>

void RecordStore::clear() {
    for (Column& column : m_columns)
        column.clear();
    m_ids.clear();
}

qsizetype RecordStore::rowOfId(quint64 id) const {
    // A linear search, because ids lose their order once a row goes in before others: inserting at
    // 0 into ids 1, 2 gives 3, 1, 2.
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    return found == m_ids.end() ? -1 : qsizetype(found - m_ids.begin());
}

void RecordStore::insertRow(qsizetype row) {
    for (Column& column : m_columns)
        column.insert(row);
    m_ids.insert(m_ids.begin() + row, m_nextId++);
}

void RecordStore::removeRow(qsizetype row) {
    for (Column& column : m_columns)
        column.remove(row);
    m_ids.erase(m_ids.begin() + row);
}

std::vector<FieldValue> RecordStore::rowValues(qsizetype row) const {
    std::vector<FieldValue> values;
    values.reserve(m_columns.size());
    for (const Column& column : m_columns)
        values.push_back(column.value(row));
    return values;
}

void RecordStore::setRowValues(qsizetype row, const std::vector<FieldValue>& values) {
    // values needs at least fieldCount() entries, in column order.
    for (std::size_t field = 0; field < m_columns.size(); ++field)
        m_columns[field].set(row, values[field]);
}
