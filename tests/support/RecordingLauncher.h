#pragma once

#include "platform/sys/ProgramLauncher.h"

#include <QStringList>

// Starts nothing: keeps the programs the code under test asked to start.
class RecordingLauncher final : public ProgramLauncher {
public:
    bool startDetached(const QString& program) override {
        started << program;
        return !fails;
    }

    QStringList started;
    bool fails = false; // every start fails, as a program the system will not run
};
