#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace devices {

// The time the counter sets in the patrol reader after a capture: five BCD bytes, minute, hour,
// day, month and year within the century.
struct PatrolClock {
    static constexpr qsizetype Length = 5;

    int minute = 0;
    int hour = 0;
    int day = 0;
    int month = 0;
    int year = 0; // within the century

    // Empty when a byte is not BCD or the values make no date and time.
    static std::optional<PatrolClock> fromBytes(QByteArrayView bytes);
    QString text() const; // "yy-mm-dd hh:nn"
};

} // namespace devices
