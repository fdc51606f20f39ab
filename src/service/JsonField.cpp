/*
 * Reads one member of a JSON object as text, whatever its type. The lookup separates a missing
 * member, which throws, from a null one, which becomes empty.
 */
#include "service/JsonField.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace {

QString numberText(double number) {
    // Whole numbers up to 2^53 are exact in a double: print them without exponent or point.
    if (std::trunc(number) == number && std::fabs(number) < 9007199254740992.0)
        return QString::number(static_cast<qint64>(number));
    // Gives the fewest digits that read back as the same double: 0.1 stays "0.1", while a very
    // large number such as 1e20 comes out with an exponent.
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QString textOf(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return numberText(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        // Nested arrays and objects are kept as compact JSON text, which can be parsed again.
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

} // namespace

QString JsonField(const QJsonValue& object, const QString& name) {
    if (!object.isObject())
        throw std::runtime_error("JSON 資料不是物件");
    const QJsonObject members = object.toObject();
    const auto member = members.constFind(name);
    if (member == members.constEnd())
        throw std::runtime_error(QStringLiteral("JSON 資料缺少欄位 %1").arg(name).toStdString());
    const QString text = textOf(*member);
    // The match is exact, so "NULL" or " null" stays as text.
    return text == QStringLiteral("null") ? QString() : text;
}
