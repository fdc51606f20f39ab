#pragma once

#include <QString>

class QProcess;

// Starts the program in its own folder and watches it for a short while: a program that cannot
// be started or ends within that time is taken as broken. One that runs on is left running when
// the updater ends.
class ProgramStart {
public:
    explicit ProgramStart(int watchMs);

    struct Outcome {
        QString problem;      // empty when the program started and still runs after the watch
        qint64 processId = 0; // of the program left running
    };
    Outcome start(const QString& programFile) const;

private:
    // A QProcess ends its program when it is destroyed, and the updater ends right after starting
    // a program that runs on: the object of that program is kept here, never destroyed.
    static QProcess* s_leftRunning;

    int m_watchMs;
};
