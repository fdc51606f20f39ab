// The simulated card terminal: answers the counter's sale and restart frames on a pseudo-terminal.
#include "SimulatorCommandLine.h"
#include "TerminalSimulator.h"
#include "TerminationSignals.h"

#include <cstdio>
#include <exception>

using namespace devices;

namespace {

// Builds the script from parsed options, so it must run after process(). An option that was not
// given leaves the script's own default in place.
TerminalScript scriptFrom(SimulatorCommandLine& commandLine) {
    const QCommandLineParser& options = commandLine.parser();
    TerminalScript script;
    if (options.isSet(QStringLiteral("code"))) {
        // The default "0000" has to go first, or it would answer the first sale ahead of the codes
        // asked for.
        script.saleCodes.clear();
        for (const QString& value : options.values(QStringLiteral("code"))) {
            // Both --code 0006,0000 and --code 0006 --code 0000 give the same two-entry list. A
            // stray comma yields an empty part, which the length test catches.
            for (const QString& code : value.split(QLatin1Char(','))) {
                if (code.size() != 4)
                    commandLine.fail(QStringLiteral("a response code has four characters: ") +
                                     code);
                // Latin-1 makes one byte of each character, so four characters fill exactly the
                // four bytes of the reply's code field.
                script.saleCodes.append(code.toLatin1());
            }
        }
    }
    if (options.isSet(QStringLiteral("restart-code"))) {
        script.restartCode = options.value(QStringLiteral("restart-code")).toLatin1();
        if (script.restartCode.size() != 4)
            commandLine.fail(QStringLiteral("a response code has four characters"));
    }
    if (options.isSet(QStringLiteral("delay")))
        script.replyDelayMs = commandLine.number(QStringLiteral("delay"), 0, 600000);
    script.sendAckPair = !options.isSet(QStringLiteral("no-ack"));
    return script;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    SimulatorCommandLine commandLine(
        QStringLiteral(
            "Simulated bank card terminal on a pseudo-terminal. It checks STX, ETX and "
            "the check byte of each frame, answers a sale or restart with two ACK bytes "
            "and, after the delay, a reply frame whose response code sits at bytes 77-80."),
        true);
    QCommandLineParser& options = commandLine.parser();
    options.addOption({QStringLiteral("code"),
                       QStringLiteral("Response code of the sales in turn, e.g. --code 0000 or "
                                      "--code 0006,0000; the last repeats (default 0000)."),
                       QStringLiteral("code")});
    options.addOption({QStringLiteral("restart-code"),
                       QStringLiteral("Response code of a restart (default 0000)."),
                       QStringLiteral("code")});
    options.addOption(
        {QStringLiteral("delay"),
         QStringLiteral("Milliseconds between the ACK pair and the reply (default 2000)."),
         QStringLiteral("ms")});
    options.addOption(
        {QStringLiteral("no-ack"), QStringLiteral("Send no ACK pair before the reply.")});
    commandLine.process(application);
    try {
        // Created after the application, whose event loop the notifier needs, and before the
        // terminal, so that it is destroyed last and the signal handlers stay in place while the
        // terminal cleans up. A signal that arrives before exec() waits in the pipe and ends the
        // loop as soon as it starts.
        TerminationSignals stopOnSignal;
        TerminalSimulator terminal(scriptFrom(commandLine));
        commandLine.setUpRecorder(terminal.recorder());
        commandLine.announce(QStringLiteral("card terminal"), terminal.devicePath());
        return application.exec();
    } catch (const std::exception& error) {
        // A std::exception from the set-up, such as a signal pipe that cannot be created, ends
        // here with a message and exit code 1.
        std::fprintf(stderr, "card terminal: %s\n", error.what());
        return 1;
    }
}
