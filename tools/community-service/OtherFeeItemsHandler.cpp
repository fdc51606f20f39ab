/*
 * Lists a community's other fee items as a JSON array in one reply field, ordered by id as the
 * catalog returns them. A community without items gets "[]".
 */
#include "OtherFeeItemsHandler.h"

#include "JsonArrayText.h"
#include "ServiceData.h"

#include <QJsonObject>

OtherFeeItemsHandler::OtherFeeItemsHandler(ServiceData& data)
    : m_data(data) {}

OperationReply OtherFeeItemsHandler::handle(const RequestFields& fields, char separator) {
    const auto community = m_data.accounts.requireCommunity(fields.id("communityid"));
    QJsonArray array;
    for (const auto& item : m_data.otherFees.items(community.id)) {
        // Id and fee go out as JSON strings, unlike the numbers in the notice list.
        array.append(QJsonObject{{"id", QString::number(item.id)},
                                 {"item", QString::fromStdString(item.name)},
                                 {"fee", QString::number(item.fee)}});
    }
    return OperationReply::success(separator, {JsonArrayText::of(array)});
}
