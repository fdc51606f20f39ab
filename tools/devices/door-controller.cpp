// The simulated door-access controller on a loopback TCP port.
#include "DoorControllerSimulator.h"
#include "SimulatorCommandLine.h"
#include "TerminationSignals.h"

#include <cstdio>
#include <exception>

using namespace devices;

namespace {

// Maps the command line to one controller mode. With none of the five mode options the script
// keeps its default mode.
ControllerScript scriptFrom(SimulatorCommandLine& commandLine) {
    const QCommandLineParser& options = commandLine.parser();
    // Each option that is set counts as 1, so --silent with --stall 10 gives 2 and is refused.
    // With at most one set, the order of the branches below does not matter.
    const int modes = int(options.isSet(QStringLiteral("refuse"))) +
                      int(options.isSet(QStringLiteral("silent"))) +
                      int(options.isSet(QStringLiteral("short-reply"))) +
                      int(options.isSet(QStringLiteral("stall"))) +
                      int(options.isSet(QStringLiteral("garbage")));
    if (modes > 1)
        commandLine.fail(QStringLiteral(
            "choose one of --refuse, --silent, --short-reply, --stall and --garbage"));
    ControllerScript script;
    if (options.isSet(QStringLiteral("refuse"))) {
        script.mode = ControllerScript::Mode::Refuse;
        // The upper bound of 255 is what lets the value fit the cast to quint8.
        script.refuseCode = quint8(commandLine.number(QStringLiteral("refuse"), 1, 255));
    } else if (options.isSet(QStringLiteral("silent"))) {
        script.mode = ControllerScript::Mode::Silent;
    } else if (options.isSet(QStringLiteral("short-reply"))) {
        script.mode = ControllerScript::Mode::ShortReply;
        // The bound of 29 is one less than the 30-byte count reply, so that reply is always cut.
        // The write-user reply has 22 bytes, so only a value below 22 cuts that one. Zero is
        // allowed and means no byte of the reply is sent.
        script.shortLength = commandLine.number(QStringLiteral("short-reply"), 0, 29);
    } else if (options.isSet(QStringLiteral("stall"))) {
        script.mode = ControllerScript::Mode::Stall;
        // Uses the same length field as the short reply; the mode alone tells whether the
        // connection is closed or kept open afterwards.
        script.shortLength = commandLine.number(QStringLiteral("stall"), 0, 29);
    } else if (options.isSet(QStringLiteral("garbage"))) {
        script.mode = ControllerScript::Mode::Garbage;
    }
    return script;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    SimulatorCommandLine commandLine(
        QStringLiteral(
            "Simulated door-access controller on 127.0.0.1. It checks the length, "
            "checksum and trailer of each frame, keeps a table of card users and answers "
            "write-user (07, 22-byte reply) and count (04, 30-byte reply). A broken frame "
            "is answered with error code 224-229."),
        false);
    QCommandLineParser& options = commandLine.parser();
    // The default "0" is held by the parser itself, so the port can be read below without asking
    // whether the option was set.
    options.addOption({QStringLiteral("port"),
                       QStringLiteral("TCP port on 127.0.0.1 (default 0: any free port, printed)."),
                       QStringLiteral("port"), QStringLiteral("0")});
    options.addOption({QStringLiteral("refuse"),
                       QStringLiteral("Answer every good request with this result code (1-255)."),
                       QStringLiteral("code")});
    options.addOption({QStringLiteral("silent"), QStringLiteral("Never answer.")});
    options.addOption({QStringLiteral("short-reply"),
                       QStringLiteral("Send only the first <bytes> of each reply, then hang up."),
                       QStringLiteral("bytes")});
    options.addOption({QStringLiteral("stall"),
                       QStringLiteral("Send only the first <bytes> of each reply and keep the "
                                      "connection open."),
                       QStringLiteral("bytes")});
    options.addOption({QStringLiteral("garbage"),
                       QStringLiteral("Answer every request with zero bytes instead of a frame.")});
    commandLine.process(application);
    try {
        // The options are turned into a script before anything is opened, so conflicting modes are
        // found before a port is taken.
        const ControllerScript script = scriptFrom(commandLine);
        TerminationSignals stopOnSignal;
        // The bound of 65535 keeps the cast to quint16 from wrapping.
        DoorControllerSimulator controller(
            quint16(commandLine.number(QStringLiteral("port"), 0, 65535)), script);
        commandLine.setUpRecorder(controller.recorder());
        // The port is asked of the controller and not of the command line: with --port 0 the
        // number is known only once the system has chosen one.
        commandLine.announce(QStringLiteral("door controller"), QString::number(controller.port()));
        return application.exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "door controller: %s\n", error.what());
        return 1;
    }
}
