#pragma once

#include <QJsonValue>
#include <QString>

// One member of a JSON object as text: a string without quotes, a number as its digits, empty
// for null or the string "null". Throws std::runtime_error when the value is not an object or
// has no such member.
QString JsonField(const QJsonValue& object, const QString& name);
