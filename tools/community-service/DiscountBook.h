#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class SqliteDatabase;

// The community's discount rules for paying several months at once, and its month discounts
// (dollars off for single months of the calendar).
class DiscountBook {
public:
    struct Rule {
        std::int64_t id = 0;
        std::int64_t communityId = 0;
        std::int64_t months = 0;
        double rate = 1;
        std::int64_t kind = 1;
    };

    explicit DiscountBook(SqliteDatabase& database);

    std::vector<Rule> rules(std::int64_t communityId) const;
    std::optional<Rule> rule(std::int64_t id) const;
    // The rule of the community for that many months, leaving out one id.
    std::optional<Rule> ruleForMonths(std::int64_t communityId, std::int64_t months,
                                      std::int64_t exceptId = 0) const;
    std::int64_t addRule(const Rule& rule);
    void updateRule(const Rule& rule);
    void deleteRule(std::int64_t id);
    // Dollars off for the months first to last, both included.
    double monthDiscount(std::int64_t communityId, int firstMonth, int lastMonth) const;

private:
    SqliteDatabase& m_database;
};
