#pragma once

#include <QtGlobal>

// A remembered record of a table; it keeps pointing at that record while the table reorders.
class Bookmark {
public:
    Bookmark() = default;
    explicit Bookmark(quint64 recordId)
        : m_recordId(recordId) {}

    bool isEmpty() const { return m_recordId == 0; }
    quint64 recordId() const { return m_recordId; }
    friend bool operator==(Bookmark, Bookmark) = default;

private:
    quint64 m_recordId = 0;
};
