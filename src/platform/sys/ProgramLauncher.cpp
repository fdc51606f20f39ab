#include "platform/sys/ProgramLauncher.h"

#include <QProcess>

namespace ProgramLauncher {

bool startDetached(const QString& program, const QStringList& arguments,
                   const QString& workingFolder) {
    return QProcess::startDetached(program, arguments, workingFolder);
}

} // namespace ProgramLauncher
