/*
 * Stores checkpoint touches in patrol_records and tells whether one is already there. The two
 * methods are separate steps: add does not look for duplicates, so the caller asks contains first.
 */
#include "PatrolLog.h"

#include "SqliteDatabase.h"

PatrolLog::PatrolLog(SqliteDatabase& database)
    : m_database(database) {}

bool PatrolLog::contains(std::int64_t communityId, std::int64_t placeId,
                         const std::string& checkTime) const {
    // The account is not part of the key, so the same touch sent by another account also counts as
    // present.
    auto row = m_database.prepare("SELECT 1 FROM patrol_records WHERE community_id = ?1 "
                                  "AND place_id = ?2 AND check_time = ?3",
                                  communityId, placeId, checkTime);
    return row.step();
}

void PatrolLog::add(std::int64_t communityId, std::int64_t accountId, std::int64_t placeId,
                    const std::string& checkTime, const std::string& uploadedAt) {
    m_database.run("INSERT INTO patrol_records (community_id, account_id, place_id, check_time, "
                   "uploaded_at) VALUES (?1, ?2, ?3, ?4, ?5)",
                   communityId, accountId, placeId, checkTime, uploadedAt);
}
