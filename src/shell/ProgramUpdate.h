#pragma once

#include "shell/RunningProgram.h"

#include <QString>
#include <functional>

class Dialogs;
class ProgramSettings;
class QTimer;
class QWidget;
class ServiceClient;
class SignedDownload;
struct SessionInfo;

// The check for a newer version at each start-up, and the hand-over to the updater "CloseRun.exe"
// once the new version "KestrumN.exe" is in the program folder. Only a program file signed with
// our key is kept or started; whatever is not goes, and the counter runs on as it is.
class ProgramUpdate {
public:
    struct Parts {
        QWidget& window;                      // its caption, and whether it is active
        std::function<void()> enablePrinting; // "列印收據" starts enabled
        QTimer& TimerOther;
        bool& gb_Update;
    };

    ProgramUpdate(Parts parts, const ServiceClient& service, const SessionInfo& session,
                  const ProgramSettings& settings, Dialogs& dialogs, RunningProgram program);

    // The update step of the start-up. True: the start-up goes on with the sign-in; false: it
    // ends here. Throws when the service's file time cannot be set on a fetched file.
    bool run();
    // True when an update was prepared but its updater cannot be started: the update is given up
    // and the start-up goes on with the sign-in after all.
    bool FormActivate();

private:
    enum class Fetch { Kept, Failed, Rejected };
    Fetch fetch(const SignedDownload& downloads, const QString& pathWithQuery,
                const QString& filePath);
    bool prepareNewVersion(const SignedDownload& downloads, const QString& fileTime);
    void startUpdaterOnceActive();
    QString startUpdater();
    QString updaterPath() const;
    void notice(const QString& text);

    Parts m_parts;
    const ServiceClient& m_service;
    const SessionInfo& m_session;
    const ProgramSettings& m_settings;
    Dialogs& m_dialogs;
    RunningProgram m_program;
    bool m_updaterStarted = false;
};
