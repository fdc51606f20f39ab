#pragma once

#include <QString>

class IniFile;

// Where the counter's COM port numbers live on this machine. The settings file may name the
// device of port n under [Serial] COMn; otherwise COMn is the device itself on Windows and
// /dev/ttyS(n-1) elsewhere.
class SerialPortNames {
public:
    // "COM" followed by the number as the clerk typed it.
    static QString portName(const QString& portNumber);
    // The device to open, or empty text when this machine has no such port.
    static QString devicePath(const IniFile& settings, const QString& portNumber);
};
