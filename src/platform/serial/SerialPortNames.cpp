/*
 * Turns a port number into a device path, taking the settings entry first and the system's own
 * naming when that entry is absent or empty.
 */
#include "platform/serial/SerialPortNames.h"

#include "platform/sys/IniFile.h"

namespace {

QString systemDevicePath(const QString& portNumber) {
    bool isNumber = false;
    // The parsed number drops leading zeros: "03" gives COM3 here, though the settings key looked
    // up is COM03.
    const int number = portNumber.toInt(&isNumber);
    if (!isNumber || number < 1)
        return {};
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(number);
#else
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
}

} // namespace

QString SerialPortNames::portName(const QString& portNumber) {
    return QStringLiteral("COM") + portNumber;
}

QString SerialPortNames::devicePath(const IniFile& settings, const QString& portNumber) {
    const QString configured = settings.value(QStringLiteral("Serial"), portName(portNumber));
    return configured.isEmpty() ? systemDevicePath(portNumber) : configured;
}
