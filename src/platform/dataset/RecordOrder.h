#pragma once

#include <QtGlobal>
#include <vector>

class RecordStore;

// The order in which a table shows its records: the natural order of the store, or the store's
// rows sorted by key fields. Records with equal keys keep their natural order.
class RecordOrder {
public:
    struct Key {
        int field;
        bool descending;
    };

    bool isNatural() const { return !m_keyed; }
    const std::vector<Key>& keys() const { return m_keys; }
    void setKeys(std::vector<Key> keys, const RecordStore& store);
    void rebuild(const RecordStore& store);
    void clear() { m_rows.clear(); }

    qsizetype storeRow(qsizetype position) const {
        return m_keyed ? m_rows[std::size_t(position)] : position;
    }
    qsizetype positionOf(qsizetype storeRow) const;

    // A row was inserted into the store before storeRow; it shows at position until placed.
    void rowInserted(qsizetype storeRow, qsizetype position);
    void rowRemoved(qsizetype storeRow);
    // Moves a row whose keys may have changed to its place; returns its position.
    qsizetype place(qsizetype storeRow, const RecordStore& store);

private:
    bool less(qsizetype left, qsizetype right, const RecordStore& store) const {
        return lessFrom(0, left, right, store);
    }
    // The order by the keys from the given one on; equal rows in their natural order.
    bool lessFrom(std::size_t firstKey, qsizetype left, qsizetype right,
                  const RecordStore& store) const;

    std::vector<Key> m_keys;
    bool m_keyed = false;          // !m_keys.empty(), one test on every read of a walk
    std::vector<qsizetype> m_rows; // position -> store row, only while keyed
};
