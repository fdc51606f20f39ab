/*
 * Turns the JSON text of a reply field into picker entries: arrayOf yields the elements, and
 * addressNode or buildingNode then reads the value and text of each.
 */
#include "billing/NodeChoice.h"

#include "service/JsonField.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <stdexcept>

QJsonArray NodeChoice::arrayOf(const QString& field) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(field.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw std::runtime_error(
            QStringLiteral("資料不是 JSON：%1").arg(parseError.errorString()).toStdString());
    // Text such as {} parses without error but is an object, so it is refused here.
    if (!document.isArray())
        throw std::runtime_error("資料不是 JSON 陣列");
    return document.array();
}

NodeChoice NodeChoice::addressNode(const QJsonValue& element) {
    return {JsonField(element, QStringLiteral("id")), JsonField(element, QStringLiteral("name"))};
}

NodeChoice NodeChoice::buildingNode(const QJsonValue& element) {
    QString value = JsonField(element, QStringLiteral("addressid"));
    // With an empty "addressid" and an "id" of 7, the value becomes 7.
    if (value.isEmpty())
        value = JsonField(element, QStringLiteral("id"));
    return {value, JsonField(element, QStringLiteral("name"))};
}
