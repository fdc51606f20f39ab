#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace devices {

// Keeps what a simulated device saw and did, so a person (stdout, record file) or a test (lines())
// can follow it. Every line carries the time and the device's name.
class DeviceRecorder {
public:
    explicit DeviceRecorder(QString deviceName);

    // Appends to the file from now on; throws std::runtime_error when it cannot be opened.
    void writeTo(const QString& filePath);
    void echoToStdout(bool on) { echo_ = on; }

    void note(const QString& text);
    const QStringList& lines() const { return lines_; }

private:
    QString deviceName_;
    QStringList lines_;
    QFile file_;
    bool echo_ = false;
};

} // namespace devices
