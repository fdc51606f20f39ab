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
    void echoToStdout(bool on) { m_echo = on; }

    void note(const QString& text);
    const QStringList& lines() const { return m_lines; }

private:
    QString m_deviceName;
    QStringList m_lines;
    QFile m_file;
    bool m_echo = false;
};

} // namespace devices
