/*
 * Sends a community's pending door notices as a JSON array in a single reply field. It only reads:
 * a notice is marked by NoticeDeliveredHandler, which expects the id sent here.
 */
#include "NoticeListHandler.h"

#include "JsonArrayText.h"
#include "ServiceData.h"

#include <QJsonObject>

NoticeListHandler::NoticeListHandler(ServiceData& data)
    : m_data(data) {}

OperationReply NoticeListHandler::handle(const RequestFields& fields, char separator) {
    const auto community = m_data.accounts.requireCommunity(fields.id("communityid"));
    QJsonArray array;
    for (const auto& notice : m_data.notices.pending(community.id)) {
        // The qint64 casts pick one QJsonValue constructor exactly; an integer type such as long
        // would be ambiguous.
        array.append(QJsonObject{{"UserId", static_cast<qint64>(notice.userId)},
                                 {"CardNo", QString::fromStdString(notice.cardNumber)},
                                 {"UserName", QString::fromStdString(notice.userName)},
                                 {"VoiceKind", static_cast<qint64>(notice.voiceKind)},
                                 {"UserPwd", QString::fromStdString(notice.userPassword)},
                                 {"id", static_cast<qint64>(notice.id)},
                                 {"Notify1", static_cast<qint64>(notice.registeredMail)},
                                 {"Notify2", static_cast<qint64>(notice.parcel)},
                                 {"Notify3", static_cast<qint64>(notice.unpaidFees)}});
    }
    // OperationReply replaces the separator inside a field, so this operation needs one that does
    // not occur in JSON; a comma would be turned into a full-width comma.
    return OperationReply::success(separator, {JsonArrayText::of(array)});
}
