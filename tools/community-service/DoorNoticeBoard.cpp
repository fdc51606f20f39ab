/*
 * Reads door notices and marks them delivered. A notice counts as pending while its delivered_at
 * is NULL, so markDelivered is what takes it out of the next pending list. Both queries share one
 * column list and one row reader.
 */
#include "DoorNoticeBoard.h"

#include "SqliteDatabase.h"

namespace {

// The order must match the positions in readNotice. The last column is a comparison giving 0 or 1,
// so callers learn whether a notice was delivered but not when.
constexpr char noticeColumns[] =
    "SELECT id, community_id, user_id, card_no, user_name, voice_kind, user_pwd, notify1, "
    "notify2, notify3, delivered_at IS NOT NULL FROM door_notices ";

DoorNoticeBoard::Notice readNotice(const SqliteStatement& row) {
    return {row.integer(0), row.integer(1), row.integer(2),      row.text(3),
            row.text(4),    row.integer(5), row.text(6),         row.integer(7),
            row.integer(8), row.integer(9), row.integer(10) != 0};
}

} // namespace

DoorNoticeBoard::DoorNoticeBoard(SqliteDatabase& database)
    : m_database(database) {}

std::vector<DoorNoticeBoard::Notice> DoorNoticeBoard::pending(std::int64_t communityId) const {
    auto row = m_database.prepare(std::string(noticeColumns) +
                                      "WHERE community_id = ?1 AND delivered_at IS NULL "
                                      "ORDER BY id",
                                  communityId);
    std::vector<Notice> notices;
    while (row.step()) {
        notices.push_back(readNotice(row));
    }
    return notices;
}

std::optional<DoorNoticeBoard::Notice> DoorNoticeBoard::notice(std::int64_t id) const {
    auto row = m_database.prepare(std::string(noticeColumns) + "WHERE id = ?1", id);
    if (!row.step()) {
        return std::nullopt;
    }
    return readNotice(row);
}

// Marking a notice again overwrites the earlier time, and an unknown id changes nothing.
void DoorNoticeBoard::markDelivered(std::int64_t id, const std::string& when) {
    m_database.run("UPDATE door_notices SET delivered_at = ?1 WHERE id = ?2", when, id);
}
