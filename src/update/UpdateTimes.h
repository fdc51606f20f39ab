#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The file times the update check exchanges with the service.
namespace UpdateTimes {

// The running program's file time as the check sends it: "yyyy-mm-dd hh:nn", form-encoded, so
// 22 September 2018, 14:05 becomes "2018-09-22+14%3A05".
QString checkQueryValue(const QDateTime& fileTime);

// A file time the service states ("2018-09-22 14:05:31"): with every "-" read as "/", a local
// date in the order year, month, day, then the time of day. Nothing when the text is not one.
std::optional<QDateTime> fromServiceText(const QString& text);

} // namespace UpdateTimes
