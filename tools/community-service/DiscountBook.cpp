/*
 * Keeps discount rules in the discount_rules table and adds up month_discounts, all through one
 * database reference that must outlive the book. The rule queries share one column list and one
 * row reader and differ only in their WHERE clause. Ranges and duplicate month counts are not
 * checked here; DiscountRulesHandler does that before it writes.
 */
#include "DiscountBook.h"

#include "SqliteDatabase.h"

namespace {

// The column order must match the positions in readRule, which in turn fills Rule in its declared
// order.
constexpr char ruleColumns[] = "SELECT id, community_id, months, rate, kind FROM discount_rules ";

DiscountBook::Rule readRule(const SqliteStatement& row) {
    return {row.integer(0), row.integer(1), row.integer(2), row.real(3), row.integer(4)};
}

} // namespace

DiscountBook::DiscountBook(SqliteDatabase& database)
    : m_database(database) {}

std::vector<DiscountBook::Rule> DiscountBook::rules(std::int64_t communityId) const {
    auto row = m_database.prepare(
        std::string(ruleColumns) + "WHERE community_id = ?1 ORDER BY months, id", communityId);
    std::vector<Rule> rules;
    while (row.step()) {
        rules.push_back(readRule(row));
    }
    return rules;
}

std::optional<DiscountBook::Rule> DiscountBook::rule(std::int64_t id) const {
    auto row = m_database.prepare(std::string(ruleColumns) + "WHERE id = ?1", id);
    if (!row.step()) {
        return std::nullopt;
    }
    return readRule(row);
}

// The default exceptId of 0 serves plain lookups. A caller changing a rule passes that rule's own
// id, so the rule is not reported as its own duplicate.
std::optional<DiscountBook::Rule> DiscountBook::ruleForMonths(std::int64_t communityId,
                                                              std::int64_t months,
                                                              std::int64_t exceptId) const {
    auto row = m_database.prepare(std::string(ruleColumns) +
                                      "WHERE community_id = ?1 AND months = ?2 AND id <> ?3",
                                  communityId, months, exceptId);
    if (!row.step()) {
        return std::nullopt;
    }
    return readRule(row);
}

std::int64_t DiscountBook::addRule(const Rule& rule) {
    m_database.run(
        "INSERT INTO discount_rules (community_id, months, rate, kind) VALUES (?1, ?2, ?3, ?4)",
        rule.communityId, rule.months, rule.rate, rule.kind);
    return m_database.lastInsertId();
}

// The community is not written, so a changed rule stays where it was added.
void DiscountBook::updateRule(const Rule& rule) {
    m_database.run("UPDATE discount_rules SET months = ?1, rate = ?2, kind = ?3 WHERE id = ?4",
                   rule.months, rule.rate, rule.kind, rule.id);
}

void DiscountBook::deleteRule(std::int64_t id) {
    m_database.run("DELETE FROM discount_rules WHERE id = ?1", id);
}

double DiscountBook::monthDiscount(std::int64_t communityId, int firstMonth, int lastMonth) const {
    // SUM over no rows gives NULL, so COALESCE turns a span without discounts into 0. An aggregate
    // without GROUP BY yields one row even then, which is why the result of step is not tested.
    auto row = m_database.prepare("SELECT COALESCE(SUM(amount), 0) FROM month_discounts "
                                  "WHERE community_id = ?1 AND month BETWEEN ?2 AND ?3",
                                  communityId, firstMonth, lastMonth);
    row.step();
    return row.real(0);
}
