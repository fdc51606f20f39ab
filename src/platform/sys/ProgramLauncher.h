#pragma once

#include <QString>

// Starts another program and returns at once, without waiting for it. Tests record the starts
// instead.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // False when the program could not be started.
    virtual bool startDetached(const QString& program) = 0;
};

class DetachedProgramLauncher final : public ProgramLauncher {
public:
    bool startDetached(const QString& program) override;
};
