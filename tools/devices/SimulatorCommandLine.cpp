#include "SimulatorCommandLine.h"

#include "DeviceRecorder.h"

#include <QSaveFile>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace devices {

SimulatorCommandLine::SimulatorCommandLine(const QString& description, bool serialDevice)
    : serialDevice_(serialDevice) {
    parser_.setApplicationDescription(description);
    parser_.addHelpOption();
    parser_.addOption({QStringLiteral("record"),
                       QStringLiteral("Append what the device sees and does to <file>."),
                       QStringLiteral("file")});
    parser_.addOption(
        {QStringLiteral("quiet"), QStringLiteral("Print nothing on stdout but the address.")});
    parser_.addOption({QStringLiteral("ready-file"),
                       QStringLiteral("Once ready, write the device's %1 to <file>.")
                           .arg(serialDevice ? QStringLiteral("path") : QStringLiteral("port")),
                       QStringLiteral("file")});
    if (serialDevice) {
        parser_.addOption({QStringLiteral("link"),
                           QStringLiteral("Make <path> a symbolic link to the pseudo-terminal the "
                                          "counter opens; removed at exit."),
                           QStringLiteral("path")});
    }
}

void SimulatorCommandLine::process(const QCoreApplication& application) {
    parser_.process(application);
}

int SimulatorCommandLine::number(const QString& option, int lowest, int highest) const {
    bool ok = false;
    const int value = parser_.value(option).toInt(&ok);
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
    std::exit(2);
}

void SimulatorCommandLine::setUpRecorder(DeviceRecorder& recorder) const {
    recorder.echoToStdout(!parser_.isSet(QStringLiteral("quiet")));
    if (parser_.isSet(QStringLiteral("record")))
        recorder.writeTo(parser_.value(QStringLiteral("record")));
}

void SimulatorCommandLine::announce(const QString& deviceName, const QString& address) {
    if (serialDevice_ && parser_.isSet(QStringLiteral("link")))
        link_ = std::make_unique<DeviceLink>(parser_.value(QStringLiteral("link")), address);
    if (parser_.isSet(QStringLiteral("ready-file"))) {
        QSaveFile file(parser_.value(QStringLiteral("ready-file")));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write((address + QLatin1Char('\n')).toUtf8()) < 0 || !file.commit()) {
            throw std::runtime_error(QStringLiteral("cannot write the ready file: %1")
                                         .arg(file.errorString())
                                         .toStdString());
        }
    }
    const QString where = serialDevice_ ? address : QStringLiteral("127.0.0.1 port ") + address;
    const QString linkText = link_ ? QStringLiteral(" (link %1)").arg(link_->path()) : QString();
    std::printf("%s ready at %s%s\n", qPrintable(deviceName), qPrintable(where),
                qPrintable(linkText));
    std::fflush(stdout);
}

} // namespace devices
