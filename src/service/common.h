#pragma once

// What every screen needs to talk to the service and to the clerk.
#include "service/FormFields.h"
#include "service/ServiceClient.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "service/UrlEncoding.h"

#include <QJsonValue>
#include <QString>

class Dialogs;

inline constexpr QChar kComma = u',';
inline constexpr QChar kLineFeed = u'\n';

// One member of a JSON object as text: a string without quotes, a number as its digits, empty
// for null or the string "null". Throws std::runtime_error when the value is not an object or
// has no such member.
QString JsonField(const QJsonValue& object, const QString& name);

// The modal notice: the caller's window caption, one OK button, no icon.
void ShowNotice(Dialogs& dialogs, const QString& text, const QString& caption);
