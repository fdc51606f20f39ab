/*
 * Turns five BCD bytes into a checked clock value and prints it. The bytes 30 14 29 02 24, minute
 * first, read as "24-02-29 14:30".
 */
#include "PatrolClock.h"

#include "Bcd.h"

#include <QDate>
#include <QTime>

namespace devices {

std::optional<PatrolClock> PatrolClock::fromBytes(QByteArrayView bytes) {
    if (bytes.size() != Length)
        return std::nullopt;
    int values[Length];
    for (qsizetype i = 0; i < Length; ++i) {
        const std::optional<int> value = Bcd::decode(bytes.at(i));
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    const PatrolClock clock{values[0], values[1], values[2], values[3], values[4]};
    // The full year matters for leap years: 29 February passes with year 24 and fails with 23.
    if (!QTime::isValid(clock.hour, clock.minute, 0) ||
        !QDate::isValid(2000 + clock.year, clock.month, clock.day))
        return std::nullopt;
    return clock;
}

QString PatrolClock::text() const {
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(year, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

} // namespace devices
