#include "update/UpdaterInstructions.h"

#include "platform/sys/Big5Text.h"

#include <QSaveFile>
#include <stdexcept>

namespace {

QByteArray line(const char* key, const QString& value) {
    const QByteArray encoded = Big5Text::encode(value);
    if (value.contains(u'\r') || value.contains(u'\n') || Big5Text::decode(encoded) != value)
        throw std::runtime_error(QStringLiteral("CloseRun.ini 的 %1 無法以 Big5 寫入：%2")
                                     .arg(QLatin1String(key), value)
                                     .toStdString());
    return QByteArray(key) + '=' + encoded + "\r\n";
}

} // namespace

QByteArray UpdaterInstructions::encoded() const {
    QByteArray bytes = line("ProgramTitle", programTitle);
    bytes += line("ProgramFile", programFile);
    bytes += line("AutoRun", QStringLiteral("Y"));
    bytes += line("UpdateFile", updateFile);
    bytes += line("TargetFile", programFile);
    return bytes;
}

void UpdaterInstructions::writeTo(const QString& path) const {
    const QByteArray bytes = encoded();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("無法寫入 %1：%2").arg(path, file.errorString()).toStdString());
}
