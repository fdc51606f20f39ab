/*
 * Looks up a community's households in two ways, through a tree of address nodes and through a
 * list of buildings, and reads bills by barcode. In both listings id 0 asks for the top level, and
 * any other id must belong to the given community. The single lookups return an empty optional
 * when nothing matches, while the listings and requireHousehold refuse the request. The only write
 * moves a household's paid-through month.
 */
#include "HouseholdDirectory.h"

#include "Refusal.h"
#include "SqliteDatabase.h"

HouseholdDirectory::HouseholdDirectory(SqliteDatabase& database)
    : m_database(database) {}

std::vector<HouseholdDirectory::Node>
HouseholdDirectory::addressChildren(std::int64_t communityId, std::int64_t parentId) const {
    // Top-level nodes carry parent_id 0 and have no parent row to check. For other parents this
    // check tells an unknown node, which is refused, from a node without children, which gives an
    // empty list.
    if (parentId != 0) {
        auto parent =
            m_database.prepare("SELECT 1 FROM address_nodes WHERE id = ?1 AND community_id = ?2",
                               parentId, communityId);
        if (!parent.step()) {
            throw Refusal("查無此地址節點。");
        }
    }
    auto row = m_database.prepare("SELECT id, name FROM address_nodes WHERE community_id = ?1 "
                                  "AND parent_id = ?2 ORDER BY position, id",
                                  communityId, parentId);
    std::vector<Node> nodes;
    while (row.step()) {
        // The third member stays empty for address nodes and buildings; only the household entries
        // of buildingChildren fill it.
        nodes.push_back({row.integer(0), row.text(1), std::nullopt});
    }
    return nodes;
}

std::vector<HouseholdDirectory::Node>
HouseholdDirectory::buildingChildren(std::int64_t communityId, std::int64_t buildingId) const {
    std::vector<Node> nodes;
    // Two levels share this method: 0 lists the community's buildings, and a building id lists the
    // households in it.
    if (buildingId == 0) {
        auto row = m_database.prepare(
            "SELECT id, name FROM buildings WHERE community_id = ?1 ORDER BY position, id",
            communityId);
        while (row.step()) {
            nodes.push_back({row.integer(0), row.text(1), std::nullopt});
        }
        return nodes;
    }
    auto building = m_database.prepare(
        "SELECT 1 FROM buildings WHERE id = ?1 AND community_id = ?2", buildingId, communityId);
    if (!building.step()) {
        throw Refusal("查無此棟別。");
    }
    // The community is not repeated in this query because the building was just confirmed to
    // belong to it.
    auto row = m_database.prepare("SELECT address_id, unit_name FROM households "
                                  "WHERE building_id = ?1 ORDER BY address_id",
                                  buildingId);
    while (row.step()) {
        // The address id serves both as the node's id and as its third member, which marks the
        // entry as a household.
        nodes.push_back({row.integer(0), row.text(1), row.integer(0)});
    }
    return nodes;
}

std::optional<HouseholdDirectory::Household>
HouseholdDirectory::household(std::int64_t addressId) const {
    // The inner join supplies the building name, so a household whose building row is absent is
    // not found at all. The column order must match the positions read below, which follow the
    // order of Household's members.
    auto row = m_database.prepare(
        "SELECT h.address_id, h.community_id, b.name, h.unit_name, h.resident, h.full_address, "
        "h.area, h.monthly_fee, h.monthly_other, h.adjustment_note, h.parking, h.motorcycle, "
        "h.paid_through FROM households h JOIN buildings b ON b.id = h.building_id "
        "WHERE h.address_id = ?1",
        addressId);
    if (!row.step()) {
        return std::nullopt;
    }
    return Household{row.integer(0),
                     row.integer(1),
                     row.text(2),
                     row.text(3),
                     row.text(4),
                     row.text(5),
                     row.real(6),
                     row.real(7),
                     row.real(8),
                     row.text(9),
                     row.text(10),
                     row.text(11),
                     static_cast<int>(row.integer(12))};
}

// Unlike household, this also ties the address to a community. An unknown address and one of
// another community get the same refusal, so the reply does not reveal that the address exists
// elsewhere.
HouseholdDirectory::Household HouseholdDirectory::requireHousehold(std::int64_t communityId,
                                                                   std::int64_t addressId) const {
    const auto found = household(addressId);
    if (!found || found->communityId != communityId) {
        throw Refusal("查無此地址的住戶。");
    }
    return *found;
}

// The search covers all communities and Bill carries no community id, so a caller that needs the
// bill to belong to one must check its address, for example with requireHousehold.
std::optional<HouseholdDirectory::Bill>
HouseholdDirectory::billByBarcode(const std::string& barcode) const {
    auto row = m_database.prepare(
        "SELECT address_id, barcode, start_month, end_month FROM bills WHERE barcode = ?1",
        barcode);
    if (!row.step()) {
        return std::nullopt;
    }
    return Bill{row.integer(0), row.text(1), static_cast<int>(row.integer(2)),
                static_cast<int>(row.integer(3))};
}

// Overwrites the month whatever it was, so it can also move it back. An address without a
// household changes no row and raises no refusal here.
void HouseholdDirectory::setPaidThrough(std::int64_t addressId, int month) {
    m_database.run("UPDATE households SET paid_through = ?1 WHERE address_id = ?2", month,
                   addressId);
}
