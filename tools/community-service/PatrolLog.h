/*
 * Declares the patrol store, which borrows the database and needs it to outlive the log.
 */
#pragma once

#include <cstdint>
#include <string>

class SqliteDatabase;

// Checkpoint touches uploaded from the patrol reader.
class PatrolLog {
public:
    explicit PatrolLog(SqliteDatabase& database);

    // Times are compared as text, so pass the same format as to add.
    bool contains(std::int64_t communityId, std::int64_t placeId,
                  const std::string& checkTime) const;
    void add(std::int64_t communityId, std::int64_t accountId, std::int64_t placeId,
             const std::string& checkTime, const std::string& uploadedAt);

private:
    SqliteDatabase& m_database;
};
