/*
 * Lists one level of a community's building tree as a single JSON array field; the directory
 * decides from the node id which level that is.
 */
#include "BuildingNodesHandler.h"

#include "JsonArrayText.h"
#include "ServiceData.h"

#include <QJsonObject>
#include <limits>

BuildingNodesHandler::BuildingNodesHandler(ServiceData& data)
    : m_data(data) {}

OperationReply BuildingNodesHandler::handle(const RequestFields& fields, char separator) {
    const auto community = m_data.accounts.requireCommunity(fields.id("communityid"));
    // Negative ids are outside the accepted range, while 0 is inside it.
    const auto node = fields.integer("nodeid", 0, std::numeric_limits<std::int64_t>::max());
    QJsonArray array;
    for (const auto& child : m_data.households.buildingChildren(community.id, node)) {
        // A building has no address of its own: its entry's value is its id.
        const QJsonValue addressId =
            child.addressId ? QJsonValue(QString::number(*child.addressId)) : QJsonValue();
        // The addressid key is present for buildings too, with a JSON null, so entries have the
        // same three keys at both levels.
        array.append(QJsonObject{{"addressid", addressId},
                                 {"id", QString::number(child.id)},
                                 {"name", QString::fromStdString(child.name)}});
    }
    return OperationReply::success(separator, {JsonArrayText::of(array)});
}
