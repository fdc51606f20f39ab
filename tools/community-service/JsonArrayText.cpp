/*
 * Serialises an array compactly, so line breaks inside strings stay escaped.
 */
#include "JsonArrayText.h"

#include <QJsonDocument>

std::string JsonArrayText::of(const QJsonArray& array) {
    return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}
