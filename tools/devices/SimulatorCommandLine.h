#pragma once

#include "DeviceLink.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <memory>

namespace devices {

class DeviceRecorder;

// The options every simulator program shares (record file, quiet, ready file and, for serial
// devices, a link to the pseudo-terminal) and how it tells the world where it can be reached.
class SimulatorCommandLine {
public:
    SimulatorCommandLine(const QString& description, bool serialDevice);

    QCommandLineParser& parser() { return m_parser; }
    // Ends the program with a message on bad options or after --help.
    void process(const QCoreApplication& application);
    int number(const QString& option, int lowest, int highest) const;
    [[noreturn]] void fail(const QString& message) const;

    void setUpRecorder(DeviceRecorder& recorder) const;
    // Creates the link, writes the ready file and prints where the device is.
    void announce(const QString& deviceName, const QString& address);

private:
    QCommandLineParser m_parser;
    bool m_serialDevice;
    std::unique_ptr<DeviceLink> m_link;
};

} // namespace devices
