/*
 * Signs an account in and tells the counter which communities it may serve. The company found by
 * business number scopes the account lookup, so a login name is looked up within one company. The
 * password is verified before the result of the account lookup is acted on.
 */
#include "LoginHandler.h"

#include "PasswordHasher.h"
#include "Refusal.h"
#include "ServiceData.h"

namespace {

// Checking a password against this when the account is unknown takes as long as a real check,
// so the answer time does not tell which accounts exist.
const std::string& unknownAccountHash() {
    // Hashed on first use and then reused, since hashing on each call would add a second
    // derivation to the one in verify.
    static const std::string hash = PasswordHasher::hash("unknown account");
    return hash;
}

} // namespace

LoginHandler::LoginHandler(ServiceData& data)
    : m_data(data) {}

OperationReply LoginHandler::handle(const RequestFields& fields, char separator) {
    const std::string businessNumber = fields.text("businessno", 20);
    const std::string login = fields.text("account", 50);
    const std::string password = fields.text("password", 100);

    const auto company = m_data.accounts.companyByBusinessNumber(businessNumber);
    if (!company) {
        throw Refusal("查無此統一編號的公司。");
    }
    const auto account = m_data.accounts.account(company->id, login);
    const bool passwordMatches =
        PasswordHasher::verify(password, account ? account->passwordHash : unknownAccountHash());
    // An unknown account and a wrong password share one message, so the reply does not tell them
    // apart.
    if (!account || !passwordMatches) {
        throw Refusal("帳號或密碼錯誤。");
    }
    const auto communities = m_data.accounts.communitiesOf(account->id);
    if (communities.empty()) {
        throw Refusal("此帳號沒有可服務的社區。");
    }

    std::vector<std::string> reply{std::to_string(account->id), account->login,
                                   account->displayName, std::to_string(company->id),
                                   company->name};
    // The sixth field, the count, decides the layout: one community adds code and discount switch,
    // several send only id and name pairs. One and two communities both give ten fields, so the
    // length cannot tell them apart.
    if (communities.size() == 1) {
        const auto& community = communities.front();
        reply.insert(reply.end(), {"1", std::to_string(community.id), community.name,
                                   community.code, community.overdueDiscount ? "1" : "0"});
    } else {
        reply.push_back(std::to_string(communities.size()));
        for (const auto& community : communities) {
            reply.push_back(std::to_string(community.id));
            reply.push_back(community.name);
        }
    }
    return OperationReply::success(separator, reply);
}
