#pragma once

#include <QByteArray>
#include <QDateTime>

namespace devices {

// One touch stored in the patrol reader, as the 9 bytes it sends:
//   0 seconds (BCD), 1 minute, 2 hour, 3 day, 4 month (BCD), 5 year within the century (BCD),
//   6 record type (0x03 guard's card, 0xE5 checkpoint tag), 7-8 tag ID, high byte first.
// The counter reads bytes 1-4 and 6-8; seconds and year are what this reader keeps besides.
class PatrolRecord {
public:
    static constexpr qsizetype Length = 9;
    static constexpr quint8 GuardCard = 0x03;
    static constexpr quint8 CheckpointTag = 0xE5;

    static QByteArray bytes(quint8 type, quint16 id, const QDateTime& touchedAt);
};

} // namespace devices
