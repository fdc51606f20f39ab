#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>

// One touch as the patrol reader stores it, 9 bytes: minute, hour, day and month in BCD at
// offsets 1 to 4, the tag's type at 6 and its ID at 7 (high byte) and 8. Bytes 0 and 5 are not
// read.
class PatrolRecord {
public:
    static constexpr quint8 GuardCard = 0x03;
    static constexpr quint8 CheckpointTag = 0xE5;

    // The reader keeps no year. A record read soon after New Year may be from December, and
    // 29 February may be from the last leap year, so the record takes the latest year in which
    // its date exists and is not after today. Throws std::runtime_error saying which byte or
    // value makes no time.
    static PatrolRecord read(QByteArrayView record, QDate today);

    const QDateTime& touchedAt() const { return m_touchedAt; }
    // Type and ID as six upper-case hexadecimal digits, for example "E51234".
    QString key() const;
    // What was touched, as the log shows it.
    QString idLine() const;

private:
    PatrolRecord(QByteArrayView bytes, QDateTime touchedAt);

    QByteArray m_bytes;
    QDateTime m_touchedAt;
};
