// kestrum-demo-settings FILE Section/Key=value...
// Sets each key in the settings file, keeping comments, order and every other key.
#include "platform/sys/IniFile.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: kestrum-demo-settings FILE Section/Key=value...\n");
        return 2;
    }
    try {
        IniFile settings(arguments.first());
        for (const QString& assignment : arguments.mid(1)) {
            const qsizetype slash = assignment.indexOf(u'/');
            const qsizetype equals = assignment.indexOf(u'=');
            // slash <= 0 catches a missing slash and an empty section; equals < slash catches a
            // missing equals sign, which is -1. In Print/PdfDir=/tmp/a=b the first slash is at 5
            // and the first equals sign at 12, so the key is the 6 characters between them and the
            // value keeps its own slashes and equals sign.
            if (slash <= 0 || equals < slash) {
                std::fprintf(stderr, "not Section/Key=value: %s\n", qPrintable(assignment));
                return 2;
            }
            settings.setValue(assignment.left(slash), assignment.mid(slash + 1, equals - slash - 1),
                              assignment.mid(equals + 1));
        }
        // Reached only when every assignment was well formed.
        settings.save();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
