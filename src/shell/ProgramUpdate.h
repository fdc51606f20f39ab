#pragma once

#include "shell/RunningProgram.h"

#include <QDateTime>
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
// our key is kept or started; whatever is not goes, and the counter runs on as it is. No failure
// of the update keeps the clerk from signing in: the counter goes on with the version it runs,
// and the next start tries again.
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

    // The update step of the start-up. True: the start-up goes on with the sign-in; false: a new
    // version is ready, the updater starts once the window is active and the start-up ends here.
    bool run();
    // True when an update was prepared but its updater cannot be started: the update is given up
    // and the start-up goes on with the sign-in after all.
    bool FormActivate();

private:
    // Each throws std::runtime_error, saying for the clerk what failed.
    bool prepareUpdate();
    void prepareNewVersion(const SignedDownload& downloads, const QDateTime& fileTime);
    void fetchUpdater(const SignedDownload& downloads);
    void setUnsignedUpdaterAside();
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
