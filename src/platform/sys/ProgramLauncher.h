#pragma once

#include <QString>
#include <QStringList>

namespace ProgramLauncher {

// Starts the program and returns at once; false when it could not be started.
bool startDetached(const QString& program, const QStringList& arguments = {},
                   const QString& workingFolder = {});

} // namespace ProgramLauncher
