#include "DeviceRecorder.h"

#include <QTime>
#include <cstdio>
#include <stdexcept>

namespace devices {

DeviceRecorder::DeviceRecorder(QString deviceName)
    : deviceName_(std::move(deviceName)) {}

void DeviceRecorder::writeTo(const QString& filePath) {
    file_.close();
    file_.setFileName(filePath);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        throw std::runtime_error(QStringLiteral("cannot open record file %1: %2")
                                     .arg(filePath, file_.errorString())
                                     .toStdString());
    }
}

void DeviceRecorder::note(const QString& text) {
    lines_.append(text);
    const QByteArray line =
        QStringLiteral("%1 %2: %3\n")
            .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")), deviceName_, text)
            .toUtf8();
    if (file_.isOpen()) {
        file_.write(line);
        file_.flush();
    }
    if (echo_) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
    }
}

} // namespace devices
