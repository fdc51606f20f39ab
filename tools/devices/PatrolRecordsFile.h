#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace devices {

// The records a simulated patrol reader holds, written as text, one message per line:
//   E5 1234 09-22 14:35            type (hex), tag ID (hex), month-day and hour:minute
//   00 35 14 13 09 18 E5 00 01     or raw bytes in hex, sent as they stand (any length)
// Empty lines and lines starting with '#' are skipped.
class PatrolRecordsFile {
public:
    // Throws std::runtime_error naming the line that cannot be read. The year of the
    // month-day form is the given one.
    static QList<QByteArray> parse(const QString& text, int year);
    static QList<QByteArray> load(const QString& filePath, int year);
};

} // namespace devices
