/*
 * Records that a door notice was delivered, once per notice. The checks run from existence to
 * community to state, and the store is changed only after all three pass.
 */
#include "NoticeDeliveredHandler.h"

#include "Refusal.h"
#include "ServiceData.h"

NoticeDeliveredHandler::NoticeDeliveredHandler(ServiceData& data)
    : m_data(data) {}

OperationReply NoticeDeliveredHandler::handle(const RequestFields& fields, char separator) {
    const auto community = m_data.accounts.requireCommunity(fields.id("communityid"));
    const auto notice = m_data.notices.notice(fields.id("id"));
    if (!notice) {
        throw Refusal("查無此門禁通知。");
    }
    if (notice->communityId != community.id) {
        throw Refusal("此門禁通知不屬於本社區。");
    }
    // Refusing a second report keeps the delivery time that the first one stored.
    if (notice->delivered) {
        throw Refusal("此門禁通知已經回報過。");
    }
    m_data.notices.markDelivered(notice->id, m_data.nowText());
    return OperationReply::success(separator, {"門禁通知已回報"});
}
