/*
 * Returns the version text fixed as a macro at compile time.
 */
#include "platform/sys/ProgramVersion.h"

#include "ProgramVersionNumbers.h"

QString programVersion() {
    return QStringLiteral(KESTRUM_VERSION_TEXT);
}
