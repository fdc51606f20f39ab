/*
 * Writes and reads the key "=" value lines that carry the update from the program to the updater.
 * encoded() and decoded() mirror each other, while writeTo() and readFrom() add the file access;
 * all failures come out as std::runtime_error with a text for the clerk.
 */
#include "update/UpdaterInstructions.h"

#include "platform/sys/Big5Text.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <stdexcept>

namespace {

QByteArray line(const char* key, const QString& value) {
    const QByteArray encoded = Big5Text::encode(value);
    // Decoding the encoded bytes again shows any character that Big5 lost. A line break would
    // survive that but split the value into two lines, so it is tested for separately.
    if (value.contains(u'\r') || value.contains(u'\n') || Big5Text::decode(encoded) != value)
        throw std::runtime_error(QStringLiteral("CloseRun.ini 的 %1 無法以 Big5 寫入：%2")
                                     .arg(QLatin1String(key), value)
                                     .toStdString());
    return QByteArray(key) + '=' + encoded + "\r\n";
}

// Instructions this size are far beyond five lines of paths; a larger file is not ours.
constexpr qint64 kInstructionsByteLimit = 64 * 1024;

QString required(const QHash<QString, QString>& values, const QString& key) {
    const QString value = values.value(key);
    if (value.isEmpty())
        throw std::runtime_error(QStringLiteral("CloseRun.ini 沒有 %1").arg(key).toStdString());
    return value;
}

} // namespace

QByteArray UpdaterInstructions::encoded() const {
    QByteArray bytes = line("ProgramTitle", programTitle);
    bytes += line("ProgramFile", programFile);
    bytes += line("AutoRun", autoRun ? QStringLiteral("Y") : QStringLiteral("N"));
    bytes += line("UpdateFile", updateFile);
    bytes += line("TargetFile", programFile);
    return bytes;
}

void UpdaterInstructions::writeTo(const QString& path) const {
    const QByteArray bytes = encoded();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit() renames it, so an earlier file at path
    // stays intact if a step before that fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("無法寫入 %1：%2").arg(path, file.errorString()).toStdString());
}

UpdaterInstructions UpdaterInstructions::decoded(const QByteArray& bytes) {
    QHash<QString, QString> values;
    // Splitting before decoding works because the second byte of a Big5 character is 0x40 or
    // higher, never a line feed.
    for (const QByteArray& rawLine : bytes.split('\n')) {
        const QString text =
            Big5Text::decode(rawLine.endsWith('\r') ? rawLine.chopped(1) : rawLine);
        const qsizetype equals = text.indexOf(u'=');
        // The first "=" separates, so "UpdateFile=C:\a=b.exe" keeps "C:\a=b.exe" as its value.
        // Lines without a key are skipped, and a repeated key keeps its last value.
        if (equals > 0)
            values.insert(text.left(equals).trimmed(), text.mid(equals + 1));
    }
    UpdaterInstructions instructions;
    instructions.programTitle = values.value(QStringLiteral("ProgramTitle"));
    instructions.programFile = required(values, QStringLiteral("TargetFile"));
    instructions.updateFile = required(values, QStringLiteral("UpdateFile"));
    // A missing AutoRun gives false here, although the member starts as true.
    instructions.autoRun = values.value(QStringLiteral("AutoRun")).trimmed() == u"Y";
    return instructions;
}

UpdaterInstructions UpdaterInstructions::readFrom(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("無法讀取 %1：%2").arg(path, file.errorString()).toStdString());
    return decoded(file.read(kInstructionsByteLimit));
}
