#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The touches captured from the patrol reader and not yet taken by the service, in the order they
// were first captured. One entry per tag: a later touch of the same tag replaces the time. An
// entry the service did not take is held for the next upload and is never replaced, so a touch
// the service has not got cannot be lost to a newer one of the same tag.
class PatrolPlaces {
public:
    struct Entry {
        QString key; // tag type and ID, "E51234"
        QDateTime checkTime;
        bool heldBack = false; // an upload tried it and the service did not take it

        bool operator==(const Entry&) const = default;
    };

    void set(const QString& key, const QDateTime& checkTime);
    // The service took the entry.
    void remove(const Entry& entry);
    // After an upload every entry left is one the service did not take.
    void holdBackAll();

    const QList<Entry>& entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }

private:
    QList<Entry> m_entries;
};
