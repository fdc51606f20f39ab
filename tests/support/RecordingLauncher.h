#pragma once

#include "platform/sys/ProgramLauncher.h"

#include <QStringList>

// Starts nothing: keeps the programs the code under test asked to start.
class RecordingLauncher final : public ProgramLauncher {
public:
    bool startDetached(const QString& program) override {
        started << program;
        return true;
    }

    QStringList started;
};
