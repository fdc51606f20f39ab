#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SqliteDatabase;

// Companies, their accounts and the communities each account serves.
class AccountDirectory {
public:
    struct Company {
        std::int64_t id = 0;
        std::string name;
    };
    struct Account {
        std::int64_t id = 0;
        std::int64_t companyId = 0;
        std::string login;
        std::string displayName;
        std::string passwordHash;
    };
    struct Community {
        std::int64_t id = 0;
        std::int64_t companyId = 0;
        std::string code;
        std::string name;
        bool overdueDiscount = false;
        std::string receiptNotes;
    };

    explicit AccountDirectory(SqliteDatabase& database);

    std::optional<Company> companyByBusinessNumber(const std::string& businessNumber) const;
    std::optional<Company> company(std::int64_t id) const;
    std::optional<Account> account(std::int64_t companyId, const std::string& login) const;
    std::vector<Community> communitiesOf(std::int64_t accountId) const;

    // The community, or a refusal when there is none of that id.
    Community requireCommunity(std::int64_t communityId) const;
    // The account, or a refusal when it is unknown or does not serve the community.
    Account requireAccess(std::int64_t accountId, std::int64_t communityId) const;
    // The account, or a refusal when it is unknown.
    Account requireAccount(std::int64_t accountId) const;
    bool serves(std::int64_t accountId, std::int64_t communityId) const;

    void setOverdueDiscount(std::int64_t communityId, bool on);
    // The next receipt number of the community: five digits, as the receipts' number boxes hold.
    std::string takePrintNumber(std::int64_t communityId);

private:
    SqliteDatabase& m_database;
};
