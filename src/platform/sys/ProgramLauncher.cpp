#include "platform/sys/ProgramLauncher.h"

#include <QFileInfo>
#include <QProcess>

bool DetachedProgramLauncher::startDetached(const QString& program) {
    // In its own folder, in a normal window, as if started from there by hand.
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}
