#pragma once

#include "UpdaterLog.h"

#include <QString>

struct UpdaterInstructions;

// One run of the updater in the program folder: reads "CloseRun.ini", waits for the program to
// end, installs the new version only when it is signed with the update key, starts it when told
// to, and puts the previous version back when the new one does not run.
class Updater {
public:
    struct Limits {
        int waitForProgramMs; // how long the program may take to end
        int watchStartMs;     // how long a started program must keep running
    };

    Updater(const QString& folder, Limits limits);

    // True when the new version is in place (and runs, when it was to be started).
    bool run();

private:
    bool install(const UpdaterInstructions& instructions);
    bool startNewVersion(const UpdaterInstructions& instructions);
    void startPrevious(const UpdaterInstructions& instructions);
    bool inFolder(const QString& path) const;

    QString m_folder;
    Limits m_limits;
    UpdaterLog m_log;
};
