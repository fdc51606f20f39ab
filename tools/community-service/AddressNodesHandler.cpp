/*
 * Lists the children of one address node as a single JSON array field, after checking that the
 * community exists.
 */
#include "AddressNodesHandler.h"

#include "JsonArrayText.h"
#include "ServiceData.h"

#include <QJsonObject>
#include <limits>

AddressNodesHandler::AddressNodesHandler(ServiceData& data)
    : m_data(data) {}

OperationReply AddressNodesHandler::handle(const RequestFields& fields, char separator) {
    const auto community = m_data.accounts.requireCommunity(fields.id("communityid"));
    // Zero is accepted because top nodes are stored with parent 0, as DemoData does for streets.
    const auto node = fields.integer("nodeid", 0, std::numeric_limits<std::int64_t>::max());
    fields.choice("mode", {"addr"});
    QJsonArray array;
    for (const auto& child : m_data.households.addressChildren(community.id, node)) {
        // Ids travel as text, so 64-bit values survive readers that hold JSON numbers as doubles.
        array.append(QJsonObject{{"id", QString::number(child.id)},
                                 {"name", QString::fromStdString(child.name)}});
    }
    return OperationReply::success(separator, {JsonArrayText::of(array)});
}
