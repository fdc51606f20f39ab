/*
 * Keeps at most one replaceable entry per tag beside those held back: set() updates or appends,
 * and holdBackAll() freezes what is left, so the next touch of a tag starts a new entry.
 */
#include "patrol/PatrolPlaces.h"

#include <algorithm>

void PatrolPlaces::set(const QString& key, const QDateTime& checkTime) {
    const auto sameTag = [&key](const Entry& entry) { return entry.key == key; };
    // The reader may hand over a touch again that is already held: it stays one entry.
    if (std::ranges::any_of(m_entries, [&](const Entry& entry) {
            return sameTag(entry) && entry.heldBack && entry.checkTime == checkTime;
        }))
        return;
    const auto fresh = std::ranges::find_if(
        m_entries, [&](const Entry& entry) { return sameTag(entry) && !entry.heldBack; });
    // Only the time changes, so the entry keeps its position from the first capture.
    if (fresh != m_entries.end())
        fresh->checkTime = checkTime;
    else
        m_entries.append({key, checkTime, false});
}

void PatrolPlaces::remove(const Entry& entry) {
    m_entries.removeOne(entry);
}

void PatrolPlaces::holdBackAll() {
    for (Entry& entry : m_entries)
        entry.heldBack = true;
}
