/*
 * Reads and updates companies, accounts and communities with SQL run afresh on each call; no
 * result is cached, so a change in the database shows at the next call. Plain lookups report a
 * miss with an empty optional, an empty list or false, while the require methods throw a Refusal
 * whose text is meant for the user. requireAccess builds on the other checks and hands back the
 * account, so a caller gets permission and clerk data in one step. Two methods write: one sets the
 * overdue switch, the other advances a community's receipt counter.
 */
#include "AccountDirectory.h"

#include "Refusal.h"
#include "SqliteDatabase.h"

#include <QString>

namespace {

// Fields are taken by position, so the order here must stay that of accountColumns and of the
// members of Account.
AccountDirectory::Account readAccount(const SqliteStatement& row) {
    return {row.integer(0), row.integer(1), row.text(2), row.text(3), row.text(4)};
}

// Same rule as readAccount, with communityColumns. The discount flag is stored as an integer, and
// any value but 0 reads as on.
AccountDirectory::Community readCommunity(const SqliteStatement& row) {
    return {row.integer(0), row.integer(1),      row.text(2),
            row.text(3),    row.integer(4) != 0, row.text(5)};
}

// The trailing space matters: callers append their WHERE clause straight to this text.
constexpr char accountColumns[] = "SELECT id, company_id, login, display_name, password_hash "
                                  "FROM accounts ";
// Columns carry the alias c because communitiesOf joins a second table; clauses appended here must
// use it too.
constexpr char communityColumns[] = "SELECT c.id, c.company_id, c.code, c.name, "
                                    "c.overdue_discount, c.receipt_notes FROM communities c ";

} // namespace

AccountDirectory::AccountDirectory(SqliteDatabase& database)
    : m_database(database) {}

std::optional<AccountDirectory::Company>
AccountDirectory::companyByBusinessNumber(const std::string& businessNumber) const {
    auto row =
        m_database.prepare("SELECT id, name FROM companies WHERE business_no = ?1", businessNumber);
    if (!row.step()) {
        return std::nullopt;
    }
    return Company{row.integer(0), row.text(1)};
}

std::optional<AccountDirectory::Company> AccountDirectory::company(std::int64_t id) const {
    auto row = m_database.prepare("SELECT id, name FROM companies WHERE id = ?1", id);
    if (!row.step()) {
        return std::nullopt;
    }
    return Company{row.integer(0), row.text(1)};
}

std::optional<AccountDirectory::Account> AccountDirectory::account(std::int64_t companyId,
                                                                   const std::string& login) const {
    auto row = m_database.prepare(
        std::string(accountColumns) + "WHERE company_id = ?1 AND login = ?2", companyId, login);
    if (!row.step()) {
        return std::nullopt;
    }
    return readAccount(row);
}

std::vector<AccountDirectory::Community>
AccountDirectory::communitiesOf(std::int64_t accountId) const {
    // The link table's position sets the order of the list. An account without links gives an
    // empty vector, as does an unknown account id.
    auto row = m_database.prepare(std::string(communityColumns) +
                                      "JOIN account_communities a ON a.community_id = c.id "
                                      "WHERE a.account_id = ?1 ORDER BY a.position",
                                  accountId);
    std::vector<Community> communities;
    while (row.step()) {
        communities.push_back(readCommunity(row));
    }
    return communities;
}

AccountDirectory::Community AccountDirectory::requireCommunity(std::int64_t communityId) const {
    auto row = m_database.prepare(std::string(communityColumns) + "WHERE c.id = ?1", communityId);
    if (!row.step()) {
        throw Refusal("查無此社區。");
    }
    return readCommunity(row);
}

AccountDirectory::Account AccountDirectory::requireAccount(std::int64_t accountId) const {
    auto row = m_database.prepare(std::string(accountColumns) + "WHERE id = ?1", accountId);
    if (!row.step()) {
        throw Refusal("查無此帳號，請重新登入。");
    }
    return readAccount(row);
}

AccountDirectory::Account AccountDirectory::requireAccess(std::int64_t accountId,
                                                          std::int64_t communityId) const {
    // Called only for its refusal. The order decides which message wins: unknown community, then
    // unknown account, then missing permission.
    requireCommunity(communityId);
    const Account account = requireAccount(accountId);
    if (!serves(accountId, communityId)) {
        throw Refusal("此帳號沒有這個社區的權限。");
    }
    return account;
}

bool AccountDirectory::serves(std::int64_t accountId, std::int64_t communityId) const {
    auto row = m_database.prepare(
        "SELECT 1 FROM account_communities WHERE account_id = ?1 AND community_id = ?2", accountId,
        communityId);
    return row.step();
}

// Makes no permission check itself, and an id that matches no row changes nothing and raises no
// error.
void AccountDirectory::setOverdueDiscount(std::int64_t communityId, bool on) {
    m_database.run("UPDATE communities SET overdue_discount = ?1 WHERE id = ?2", on ? 1 : 0,
                   communityId);
}

// Increments first and reads back after, so a stored 41 becomes 42 and is returned as "00042". The
// number is used up even if the caller does not print.
std::string AccountDirectory::takePrintNumber(std::int64_t communityId) {
    m_database.run("UPDATE communities SET last_print_no = last_print_no + 1 WHERE id = ?1",
                   communityId);
    auto row =
        m_database.prepare("SELECT last_print_no FROM communities WHERE id = ?1", communityId);
    row.step();
    return QStringLiteral("%1").arg(row.integer(0), 5, 10, QLatin1Char('0')).toStdString();
}
