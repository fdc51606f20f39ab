#include "platform/dataset/RecordStore.h"

#include <algorithm>

void RecordStore::reset(int fieldCount) {
    clear();
    m_fieldCount = fieldCount;
}

void RecordStore::clear() {
    m_values.clear();
    m_ids.clear();
}

qsizetype RecordStore::rowOfId(quint64 id) const {
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    return found == m_ids.end() ? -1 : qsizetype(found - m_ids.begin());
}

void RecordStore::insertRow(qsizetype row) {
    if (row == rowCount())
        m_values.resize(m_values.size() + std::size_t(m_fieldCount));
    else
        m_values.insert(m_values.begin() + row * m_fieldCount, std::size_t(m_fieldCount),
                        FieldValue());
    m_ids.insert(m_ids.begin() + row, m_nextId++);
}

void RecordStore::removeRow(qsizetype row) {
    const auto first = m_values.begin() + row * m_fieldCount;
    m_values.erase(first, first + m_fieldCount);
    m_ids.erase(m_ids.begin() + row);
}

std::vector<FieldValue> RecordStore::rowValues(qsizetype row) const {
    const auto first = m_values.begin() + row * m_fieldCount;
    return {first, first + m_fieldCount};
}

void RecordStore::setRowValues(qsizetype row, std::vector<FieldValue> values) {
    std::move(values.begin(), values.end(), m_values.begin() + row * m_fieldCount);
}
