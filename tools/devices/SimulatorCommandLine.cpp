/*
 * Registers the shared options, checks their values and acts on them. The constructor adds the
 * options, and a program can add its own through parser(). process() has to run before number(),
 * setUpRecorder() and announce(), because they read the parsed values. A bad number ends the
 * program through fail(), while a ready file that cannot be written throws.
 */
#include "SimulatorCommandLine.h"

#include "DeviceRecorder.h"

#include <QSaveFile>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace devices {

SimulatorCommandLine::SimulatorCommandLine(const QString& description, bool serialDevice)
    : m_serialDevice(serialDevice) {
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
    m_parser.addOption({QStringLiteral("record"),
                        QStringLiteral("Append what the device sees and does to <file>."),
                        QStringLiteral("file")});
    m_parser.addOption(
        {QStringLiteral("quiet"), QStringLiteral("Print nothing on stdout but the address.")});
    m_parser.addOption({QStringLiteral("ready-file"),
                        QStringLiteral("Once ready, write the device's %1 to <file>.")
                            .arg(serialDevice ? QStringLiteral("path") : QStringLiteral("port")),
                        QStringLiteral("file")});
    if (serialDevice) {
        m_parser.addOption({QStringLiteral("link"),
                            QStringLiteral("Make <path> a symbolic link to the pseudo-terminal the "
                                           "counter opens; removed at exit."),
                            QStringLiteral("path")});
    }
}

void SimulatorCommandLine::process(const QCoreApplication& application) {
    m_parser.process(application);
}

// Both limits are allowed: with 1 to 10, "10" passes and "11" fails. Text such as "5x" or an empty
// value clears ok and fails as well.
int SimulatorCommandLine::number(const QString& option, int lowest, int highest) const {
    bool ok = false;
    const int value = m_parser.value(option).toInt(&ok);
    if (!ok || value < lowest || value > highest) {
        fail(QStringLiteral("--%1 takes a whole number from %2 to %3")
                 .arg(option)
                 .arg(lowest)
                 .arg(highest));
    }
    return value;
}

void SimulatorCommandLine::fail(const QString& message) const {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(message));
    // std::exit() does not unwind the stack, so the destructors of the callers' local objects do
    // not run.
    std::exit(2);
}

void SimulatorCommandLine::setUpRecorder(DeviceRecorder& recorder) const {
    recorder.echoToStdout(!m_parser.isSet(QStringLiteral("quiet")));
    if (m_parser.isSet(QStringLiteral("record")))
        recorder.writeTo(m_parser.value(QStringLiteral("record")));
}

// The link comes before the ready file, so a program that waits for that file finds the link in
// place.
void SimulatorCommandLine::announce(const QString& deviceName, const QString& address) {
    // --link is registered for serial devices alone, so m_serialDevice is tested before the parser
    // is asked.
    if (m_serialDevice && m_parser.isSet(QStringLiteral("link")))
        m_link = std::make_unique<DeviceLink>(m_parser.value(QStringLiteral("link")), address);
    if (m_parser.isSet(QStringLiteral("ready-file"))) {
        // QSaveFile puts the file in place at commit(), so a waiting program does not read half an
        // address.
        QSaveFile file(m_parser.value(QStringLiteral("ready-file")));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write((address + QLatin1Char('\n')).toUtf8()) < 0 || !file.commit()) {
            throw std::runtime_error(QStringLiteral("cannot write the ready file: %1")
                                         .arg(file.errorString())
                                         .toStdString());
        }
    }
    const QString where = m_serialDevice ? address : QStringLiteral("127.0.0.1 port ") + address;
    const QString linkText = m_link ? QStringLiteral(" (link %1)").arg(m_link->path()) : QString();
    std::printf("%s ready at %s%s\n", qPrintable(deviceName), qPrintable(where),
                qPrintable(linkText));
    // Output to a pipe is buffered, so without the flush a parent process could wait long for this
    // line.
    std::fflush(stdout);
}

} // namespace devices
