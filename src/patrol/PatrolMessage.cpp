/*
 * Sorts a raw message by its marker bytes and length, and encodes a date and time for the reader's
 * clock.
 */
#include "patrol/PatrolMessage.h"

namespace PatrolMessage {

namespace {

char bcd(int value) {
    // Puts the tens in the high four bits: 35 becomes 0x35. Holds for 0 to 99.
    return static_cast<char>(((value / 10) << 4) | (value % 10));
}

} // namespace

Kind kindOf(QByteArrayView message) {
    // Tested before the length, so the marker wins even in a message as long as a record.
    if (message.size() >= 3 && quint8(message[1]) == 0xFF && quint8(message[2]) == 0xFF)
        return Kind::End;
    if (message.size() == 1 && message[0] == 0)
        return Kind::Idle;
    if (message.size() < RecordLength)
        return Kind::Short;
    return message.size() == RecordLength ? Kind::Record : Kind::Oversize;
}

QByteArray clockBytes(const QDateTime& now) {
    const QDate date = now.date();
    const QTime time = now.time();
    QByteArray bytes;
    // 17 May 2024, 14:35 gives 35 14 17 05 24 in hex.
    for (int value : {time.minute(), time.hour(), date.day(), date.month(), date.year() % 100})
        bytes.append(bcd(value));
    return bytes;
}

} // namespace PatrolMessage
