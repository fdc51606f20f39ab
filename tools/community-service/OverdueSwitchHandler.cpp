/*
 * Answers "Q" with the stored overdue-discount switch as "1" or "0", and on "U" stores the new
 * value and replies with a message.
 */
#include "OverdueSwitchHandler.h"

#include "ServiceData.h"

OverdueSwitchHandler::OverdueSwitchHandler(ServiceData& data)
    : m_data(data) {}

OperationReply OverdueSwitchHandler::handle(const RequestFields& fields, char separator) {
    const auto community = m_data.accounts.requireCommunity(fields.id("communityid"));
    const std::string operation = fields.choice("optType", {"Q", "U"});
    // Read before the branch, so a query has this field checked too, although its value is then
    // unused.
    const bool on = fields.choice("overdueDisc", {"0", "1"}) == "1";
    if (operation == "Q") {
        return OperationReply::success(separator, {community.overdueDiscount ? "1" : "0"});
    }
    m_data.accounts.setOverdueDiscount(community.id, on);
    return OperationReply::success(separator, {on ? "逾期折扣已開啟" : "逾期折扣已關閉"});
}
