/*
 * Declares read access to the fee items; the catalog borrows the database, which must outlive it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SqliteDatabase;

// The fixed-amount items a community collects beside the management fee.
class OtherFeeCatalog {
public:
    struct Item {
        std::int64_t id = 0;
        std::int64_t communityId = 0;
        std::string name;
        // A whole number, so payment totals add up without rounding.
        std::int64_t fee = 0;
    };

    explicit OtherFeeCatalog(SqliteDatabase& database);

    std::vector<Item> items(std::int64_t communityId) const;
    // Empty when no row has this id.
    std::optional<Item> item(std::int64_t id) const;

private:
    SqliteDatabase& m_database;
};
