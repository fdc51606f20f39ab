#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SqliteDatabase;

// The address tree, the buildings with their units, the households and their bills.
class HouseholdDirectory {
public:
    struct Node {
        std::int64_t id = 0;
        std::string name;
        // The household's address id for a unit of a building; empty for a building.
        std::optional<std::int64_t> addressId;
    };
    struct Household {
        std::int64_t addressId = 0;
        std::int64_t communityId = 0;
        std::string buildingName;
        std::string unitName;
        std::string resident;
        std::string fullAddress;
        double area = 0;
        double monthlyFee = 0;
        double monthlyOther = 0;
        std::string adjustmentNote;
        std::string parking;
        std::string motorcycle;
        int paidThrough = 0;
    };
    struct Bill {
        std::int64_t addressId = 0;
        std::string barcode;
        int startMonth = 0;
        int endMonth = 0;
    };

    explicit HouseholdDirectory(SqliteDatabase& database);

    // Children of an address node (0: the first level); refuses a node of another community.
    std::vector<Node> addressChildren(std::int64_t communityId, std::int64_t parentId) const;
    // The buildings (node 0) or the units of one building.
    std::vector<Node> buildingChildren(std::int64_t communityId, std::int64_t buildingId) const;

    std::optional<Household> household(std::int64_t addressId) const;
    // The household at that address in the community, or a refusal.
    Household requireHousehold(std::int64_t communityId, std::int64_t addressId) const;
    std::optional<Bill> billByBarcode(const std::string& barcode) const;
    void setPaidThrough(std::int64_t addressId, int month);

private:
    SqliteDatabase& m_database;
};
