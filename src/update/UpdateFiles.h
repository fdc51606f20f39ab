#pragma once

#include <QString>

// The files of the self-update in the program folder. The service hands them out by these names,
// so they stay the same on every system.
namespace UpdateFiles {

inline const QString kUpdater = QStringLiteral("CloseRun.exe");
inline const QString kNewProgram = QStringLiteral("KestrumN.exe");
inline const QString kInstructions = QStringLiteral("CloseRun.ini");
// An updater found without our signature, kept but never started.
inline const QString kUnsignedUpdater = QStringLiteral("CloseRun.exe.unsigned");

// The signature kept beside a program file: "CloseRun.exe.sig".
inline QString signaturePathOf(const QString& filePath) {
    return filePath + QStringLiteral(".sig");
}

} // namespace UpdateFiles
