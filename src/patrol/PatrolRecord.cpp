/*
 * Turns nine raw bytes into a touch with a full date and describes its tag from the same bytes.
 * read() checks the length first, since each index after it relies on that, then the digits, the
 * time and the date, and throws at the first that fails.
 */
#include "patrol/PatrolRecord.h"

#include "platform/sys/HexDump.h"

#include <stdexcept>

namespace {

// A leap day recurs within eight years, whatever the century.
constexpr int YearsSearched = 9;

// Each half of the byte is one decimal digit: 0x59 gives 5 * 10 + 9 = 59, while 0x5A throws. The
// unsigned cast keeps a sign out of the shifted high digit.
int bcdValue(char byte, const char* field) {
    const auto value = static_cast<quint8>(byte);
    if ((value >> 4) > 9 || (value & 0x0F) > 9)
        throw std::runtime_error(QStringLiteral("%1的位元組 %2不是 BCD 數字")
                                     .arg(QString::fromUtf8(field), HexDump({&byte, 1}))
                                     .toStdString());
    return (value >> 4) * 10 + (value & 0x0F);
}

// Walks back from this year: 31 December read on 2 January 2025 gives 2024. 29 February read on 1
// January 2104 needs the ninth year tried, 2096, because 2100 is no leap year.
QDate latestDateNotAfter(int month, int day, QDate today) {
    for (int year = today.year(); year > today.year() - YearsSearched; --year) {
        const QDate date(year, month, day);
        if (date.isValid() && date <= today)
            return date;
    }
    throw std::runtime_error(
        QStringLiteral("%1 月 %2 日不是有效的日期").arg(month).arg(day).toStdString());
}

} // namespace

PatrolRecord::PatrolRecord(QByteArrayView bytes, QDateTime touchedAt)
    : m_bytes(bytes.toByteArray())
    , m_touchedAt(std::move(touchedAt)) {}

PatrolRecord PatrolRecord::read(QByteArrayView record, QDate today) {
    if (record.size() != 9)
        throw std::runtime_error(
            QStringLiteral("紀錄長度 %1 個位元組，應為 9 個").arg(record.size()).toStdString());
    const int minute = bcdValue(record[1], "分");
    const int hour = bcdValue(record[2], "時");
    const int day = bcdValue(record[3], "日");
    const int month = bcdValue(record[4], "月");
    const QTime time(hour, minute);
    if (!time.isValid())
        throw std::runtime_error(
            QStringLiteral("%1 時 %2 分不是有效的時間").arg(hour).arg(minute).toStdString());
    return PatrolRecord(record, QDateTime(latestDateNotAfter(month, day, today), time));
}

QString PatrolRecord::key() const {
    return QString::fromLatin1(m_bytes.sliced(6, 3).toHex().toUpper());
}

QString PatrolRecord::idLine() const {
    switch (static_cast<quint8>(m_bytes[6])) {
    case GuardCard:
        // The low byte is shown first, the reverse of the order in key().
        return QStringLiteral("人員ID：") + HexDump(m_bytes.sliced(8, 1)).trimmed() +
               HexDump(m_bytes.sliced(7, 1)).trimmed();
    case CheckpointTag:
        return QStringLiteral("地點ID：") + QString::fromLatin1(m_bytes);
    default:
        return QStringLiteral("其他ID：") + QString::fromLatin1(m_bytes);
    }
}
