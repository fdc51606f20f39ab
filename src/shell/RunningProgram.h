#pragma once

#include <QString>

class ProgramLauncher;

// The program file that runs and how it starts another program: the update replaces the one and
// starts the updater through the other.
struct RunningProgram {
    QString file;
    ProgramLauncher& launcher;
};
