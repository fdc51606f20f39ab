/*
 * Reads the other fee items from other_fee_items, either all of one community or a single one by
 * id. Both queries select the same columns in the order of Item's fields, because the rows are
 * copied by position.
 */
#include "OtherFeeCatalog.h"

#include "SqliteDatabase.h"

OtherFeeCatalog::OtherFeeCatalog(SqliteDatabase& database)
    : m_database(database) {}

std::vector<OtherFeeCatalog::Item> OtherFeeCatalog::items(std::int64_t communityId) const {
    auto row = m_database.prepare("SELECT id, community_id, item, fee FROM other_fee_items "
                                  "WHERE community_id = ?1 ORDER BY id",
                                  communityId);
    std::vector<Item> items;
    while (row.step()) {
        items.push_back({row.integer(0), row.integer(1), row.text(2), row.integer(3)});
    }
    return items;
}

// The lookup is not limited to a community, so the caller must compare communityId itself, as the
// payment handler does.
std::optional<OtherFeeCatalog::Item> OtherFeeCatalog::item(std::int64_t id) const {
    auto row = m_database.prepare(
        "SELECT id, community_id, item, fee FROM other_fee_items WHERE id = ?1", id);
    if (!row.step()) {
        return std::nullopt;
    }
    return Item{row.integer(0), row.integer(1), row.text(2), row.integer(3)};
}
