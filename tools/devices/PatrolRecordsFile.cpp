/*
 * Turns a text listing into the byte messages a reader script sends. load() reads the whole file
 * and hands it to parse(), which tries the touch form on each line and then raw hex. One
 * unreadable line ends the parse with an exception, so the caller gets the complete list or none
 * of it.
 */
#include "PatrolRecordsFile.h"

#include "PatrolRecord.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace devices {

namespace {

const QRegularExpression TouchLine(QStringLiteral(
    R"(^([0-9A-Fa-f]{2})\s+([0-9A-Fa-f]{1,4})\s+(\d{2})-(\d{2})\s+(\d{2}):(\d{2})$)"));
const QRegularExpression RawLine(QStringLiteral(R"(^[0-9A-Fa-f]{2}(\s+[0-9A-Fa-f]{2})*$)"));

// Gives an empty array for a date or time that does not exist, such as 02-30, and parse() reports
// that line as unreadable. The seconds are zero, as the text form has none.
QByteArray touchRecord(const QRegularExpressionMatch& match, int year) {
    const QDate date(year, match.captured(3).toInt(), match.captured(4).toInt());
    const QTime time(match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return {};
    return PatrolRecord::bytes(quint8(match.captured(1).toUInt(nullptr, 16)),
                               quint16(match.captured(2).toUInt(nullptr, 16)),
                               QDateTime(date, time));
}

} // namespace

QList<QByteArray> PatrolRecordsFile::parse(const QString& text, int year) {
    QList<QByteArray> messages;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString line = lines.at(number).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QByteArray message;
        if (const auto match = TouchLine.match(line); match.hasMatch())
            message = touchRecord(match, year);
        else if (RawLine.match(line).hasMatch())
            message = QByteArray::fromHex(line.toLatin1());
        // A raw line that matches holds at least one byte, so an empty message means that neither
        // form could be used.
        if (message.isEmpty()) {
            // The index starts at zero, hence the + 1; skipped lines count too, so the number fits
            // a text editor.
            throw std::runtime_error(
                QStringLiteral(
                    "records line %1 is neither \"TYPE ID MM-DD HH:NN\" with a real date "
                    "nor hex bytes: %2")
                    .arg(number + 1)
                    .arg(line)
                    .toStdString());
        }
        messages.append(message);
    }
    return messages;
}

QList<QByteArray> PatrolRecordsFile::load(const QString& filePath, int year) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error(QStringLiteral("cannot read records file %1: %2")
                                     .arg(filePath, file.errorString())
                                     .toStdString());
    }
    return parse(QString::fromUtf8(file.readAll()), year);
}

} // namespace devices
