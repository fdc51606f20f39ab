#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

// One entry of a picker list as the service hands it out: the hidden value and the shown text.
struct NodeChoice {
    QString value;
    QString text;

    // The array of child nodes in a reply field; throws std::runtime_error when the text is not
    // a JSON array.
    static QJsonArray arrayOf(const QString& field);
    // An address node: value "id", text "name".
    static NodeChoice addressNode(const QJsonValue& element);
    // A building node: value "addressid" when it has text, else "id"; text "name".
    static NodeChoice buildingNode(const QJsonValue& element);
};
