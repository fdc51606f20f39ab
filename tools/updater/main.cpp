#include "Updater.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

int milliseconds(const QCommandLineParser& arguments, const QCommandLineOption& option) {
    bool ok = false;
    const int value = arguments.value(option).toInt(&ok);
    return ok && value >= 0 ? value : option.defaultValues().constFirst().toInt();
}

} // namespace

// The counter starts the updater without arguments, from the program folder it lives in. The
// options only shorten the waits for the tests.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCommandLineParser arguments;
    const QCommandLineOption wait(QStringLiteral("wait-ms"),
                                  QStringLiteral("How long the program may take to end."),
                                  QStringLiteral("ms"), QStringLiteral("30000"));
    const QCommandLineOption watch(QStringLiteral("watch-start-ms"),
                                   QStringLiteral("How long a started program must keep running."),
                                   QStringLiteral("ms"), QStringLiteral("3000"));
    arguments.addOptions({wait, watch});
    arguments.process(application);
    Updater updater(QCoreApplication::applicationDirPath(),
                    {milliseconds(arguments, wait), milliseconds(arguments, watch)});
    return updater.run() ? 0 : 1;
}
