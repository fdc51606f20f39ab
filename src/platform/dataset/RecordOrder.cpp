/*
 * Maps positions in sorted order to store rows. With keys, m_rows is a permutation of the store
 * rows; without them it stays empty and a position equals its row. A rebuild sorts it afresh,
 * while rowInserted, rowRemoved and place adjust it for one record, in step with the store.
 */
#include "platform/dataset/RecordOrder.h"

#include "platform/dataset/RecordStore.h"

#include <algorithm>
#include <numeric>

void RecordOrder::setKeys(std::vector<Key> keys, const RecordStore& store) {
    m_keys = std::move(keys);
    m_keyed = !m_keys.empty();
    rebuild(store);
}

void RecordOrder::rebuild(const RecordStore& store) {
    m_rows.clear();
    if (m_keys.empty())
        return;
    m_rows.resize(std::size_t(store.rowCount()));
    std::iota(m_rows.begin(), m_rows.end(), qsizetype(0));
    // The first key's values are read directly, its kind chosen once for the whole sort; the
    // later keys only break its ties.
    const Key first = m_keys.front();
    const Column& column = store.column(first.field);
    column.visitValues([&](const auto& values) {
        const std::vector<quint8>& nulls = column.nullMarks();
        std::sort(m_rows.begin(), m_rows.end(), [&](qsizetype left, qsizetype right) {
            const int order = Column::compareIn(values, nulls, left, right);
            if (order != 0)
                return first.descending ? order > 0 : order < 0;
            return lessFrom(1, left, right, store);
        });
    });
}

qsizetype RecordOrder::positionOf(qsizetype storeRow) const {
    if (m_keys.empty())
        return storeRow;
    const auto found = std::find(m_rows.begin(), m_rows.end(), storeRow);
    return found == m_rows.end() ? -1 : qsizetype(found - m_rows.begin());
}

void RecordOrder::rowInserted(qsizetype storeRow, qsizetype position) {
    if (m_keys.empty())
        return;
    // Renumbering mirrors the shift in the store: inserting row 1 at position 0 turns [2, 0, 1]
    // into [3, 0, 2] and then [1, 3, 0, 2].
    for (qsizetype& row : m_rows)
        if (row >= storeRow)
            ++row;
    m_rows.insert(m_rows.begin() + position, storeRow);
}

void RecordOrder::rowRemoved(qsizetype storeRow) {
    if (m_keys.empty())
        return;
    // The erase must come first, or a renumbered neighbour would share the number: taking row 1
    // from [1, 3, 0, 2] leaves [3, 0, 2], then [2, 0, 1].
    m_rows.erase(std::find(m_rows.begin(), m_rows.end(), storeRow));
    for (qsizetype& row : m_rows)
        if (row > storeRow)
            --row;
}

qsizetype RecordOrder::place(qsizetype storeRow, const RecordStore& store) {
    if (m_keys.empty())
        return storeRow;
    // The row's old slot may no longer fit its edited values, and lower_bound needs a sorted
    // range, so the row is taken out before the search. The other rows must already be in order.
    m_rows.erase(std::find(m_rows.begin(), m_rows.end(), storeRow));
    const auto at =
        std::lower_bound(m_rows.begin(), m_rows.end(), storeRow,
                         [&](qsizetype left, qsizetype right) { return less(left, right, store); });
    return qsizetype(m_rows.insert(at, storeRow) - m_rows.begin());
}

// Ties fall back to the natural order, which makes the order total and the sort stable.
bool RecordOrder::lessFrom(std::size_t firstKey, qsizetype left, qsizetype right,
                           const RecordStore& store) const {
    for (std::size_t index = firstKey; index < m_keys.size(); ++index) {
        const Key& key = m_keys[index];
        const int order = store.column(key.field).compare(left, right);
        if (order != 0)
            return key.descending ? order > 0 : order < 0;
    }
    return left < right;
}
