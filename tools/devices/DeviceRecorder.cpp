/*
 * Hands each note to a list in memory, which gets the bare text, and to the record file and
 * stdout, if switched on, which get it with time and device name.
 */
#include "DeviceRecorder.h"

#include <QTime>
#include <cstdio>
#include <stdexcept>

namespace devices {

DeviceRecorder::DeviceRecorder(QString deviceName)
    : m_deviceName(std::move(deviceName)) {}

void DeviceRecorder::writeTo(const QString& filePath) {
    // An open QFile cannot change its name, so a second call must close the earlier file first.
    m_file.close();
    m_file.setFileName(filePath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        throw std::runtime_error(QStringLiteral("cannot open record file %1: %2")
                                     .arg(filePath, m_file.errorString())
                                     .toStdString());
    }
}

void DeviceRecorder::note(const QString& text) {
    m_lines.append(text);
    const QByteArray line =
        QStringLiteral("%1 %2: %3\n")
            .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")), m_deviceName, text)
            .toUtf8();
    if (m_file.isOpen()) {
        m_file.write(line);
        // Flushed at each note so that someone following the file sees it at once.
        m_file.flush();
    }
    if (m_echo) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
    }
}

} // namespace devices
