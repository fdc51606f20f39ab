// The simulated patrol reader: hands its records to the counter's capture command.
#include "PatrolReaderSimulator.h"
#include "PatrolRecord.h"
#include "PatrolRecordsFile.h"
#include "SimulatorCommandLine.h"
#include "TerminationSignals.h"

#include <QDateTime>
#include <cstdio>
#include <exception>

using namespace devices;

namespace {

// Without a records file the reader holds a round of the last half hour: two checkpoints, a guard.
QList<QByteArray> lastRound() {
    // The clock is read once so that the gaps are exact: at 14:35 the records carry 14:05, 14:15
    // and 14:25, oldest first.
    const QDateTime now = QDateTime::currentDateTime();
    return {PatrolRecord::bytes(PatrolRecord::CheckpointTag, 0x0001, now.addSecs(-30 * 60)),
            PatrolRecord::bytes(PatrolRecord::CheckpointTag, 0x0002, now.addSecs(-20 * 60)),
            PatrolRecord::bytes(PatrolRecord::GuardCard, 0x0042, now.addSecs(-10 * 60))};
}

// Collects the messages to hand over and the timing. Unset options keep the script's defaults,
// apart from the messages, which come either from the file or from the made-up round.
PatrolScript scriptFrom(SimulatorCommandLine& commandLine) {
    const QCommandLineParser& options = commandLine.parser();
    PatrolScript script;
    // A typed line in the records file gives month, day and time but no year, so the current one
    // is passed along.
    const int year = QDate::currentDate().year();
    script.messages = options.isSet(QStringLiteral("records"))
                          ? PatrolRecordsFile::load(options.value(QStringLiteral("records")), year)
                          : lastRound();
    if (options.isSet(QStringLiteral("delay")))
        script.sendDelayMs = commandLine.number(QStringLiteral("delay"), 0, 600000);
    // The lower bound is 1 here, where the delay above accepts 0: a message may go out with no
    // pause, but the wait for an answer must last at least a millisecond.
    if (options.isSet(QStringLiteral("answer-timeout")))
        script.answerTimeoutMs = commandLine.number(QStringLiteral("answer-timeout"), 1, 600000);
    // The option is worded as a negative, so its presence switches the end message off.
    script.sendEndMessage = !options.isSet(QStringLiteral("no-end"));
    return script;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    SimulatorCommandLine commandLine(
        QStringLiteral(
            "Simulated patrol reader on a pseudo-terminal. On the capture command \"0U\" it sends "
            "its records one by one, each after the one-byte answer to the one before (04 first, "
            "00 after), then the end message (FF at bytes 1 and 2), and records the five clock "
            "bytes the counter sends back. Once the clock is set its memory is empty.\n\nRecords "
            "file, one message per line:\n"
            "  E5 1234 09-22 14:35          type, tag ID (hex), month-day hour:minute\n"
            "  00 35 14 13 09 18 E5 00 01   or raw hex bytes, sent as they stand\n"
            "Lines starting with # are skipped."),
        true);
    // The options must be added before process(), which treats a name it does not know as an error
    // and ends the program.
    QCommandLineParser& options = commandLine.parser();
    options.addOption({QStringLiteral("records"),
                       QStringLiteral("Records to hand over (default: two checkpoints and a guard "
                                      "of the last half hour)."),
                       QStringLiteral("file")});
    options.addOption({QStringLiteral("delay"),
                       QStringLiteral("Milliseconds before each message (default 50)."),
                       QStringLiteral("ms")});
    options.addOption(
        {QStringLiteral("answer-timeout"),
         QStringLiteral("Milliseconds to wait for an answer before going on (default 3000)."),
         QStringLiteral("ms")});
    options.addOption({QStringLiteral("no-end"), QStringLiteral("Never send the end message.")});
    commandLine.process(application);
    try {
        // Outlives the reader, which is declared after it, so SIGINT and SIGTERM are still caught
        // while the reader is being destroyed.
        TerminationSignals stopOnSignal;
        // The records file is loaded here, inside the try block, so a std::exception raised by
        // loading it is printed and gives exit code 1.
        PatrolReaderSimulator reader(scriptFrom(commandLine));
        commandLine.setUpRecorder(reader.recorder());
        commandLine.announce(QStringLiteral("patrol reader"), reader.devicePath());
        return application.exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "patrol reader: %s\n", error.what());
        return 1;
    }
}
