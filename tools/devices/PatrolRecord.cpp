/*
 * Packs one touch by appending the fields in wire order, so the order of the appends is the
 * layout.
 */
#include "PatrolRecord.h"

#include "Bcd.h"

namespace devices {

QByteArray PatrolRecord::bytes(quint8 type, quint16 id, const QDateTime& touchedAt) {
    const QDate date = touchedAt.date();
    const QTime time = touchedAt.time();
    QByteArray record;
    record.append(Bcd::encode(time.second()));
    record.append(Bcd::encode(time.minute()));
    record.append(Bcd::encode(time.hour()));
    record.append(Bcd::encode(date.day()));
    record.append(Bcd::encode(date.month()));
    record.append(Bcd::encode(date.year() % 100));
    record.append(char(type));
    // High byte first: ID 0x1234 goes out as 0x12, 0x34.
    record.append(char(id >> 8));
    record.append(char(id & 0xFF));
    return record;
}

} // namespace devices
