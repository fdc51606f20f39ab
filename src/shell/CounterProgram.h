#pragma once

#include "platform/sys/Clock.h"
#include "platform/sys/ProgramLauncher.h"
#include "platform/ui/MessageBoxDialogs.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "shell/MainForm.h"
#include "shell/WaitCursorIndicator.h"

// The program as the counter runs it: the session, the service with its wait cursor, the
// production dialogs and clock, and the main window over a program folder.
class CounterProgram {
public:
    explicit CounterProgram(const QString& programFolder);

    // Shows the main window; its start-up then opens the sign-in.
    void start();

private:
    SessionInfo m_session;
    WaitCursorIndicator m_waitCursor;
    ServiceClient m_service;
    MessageBoxDialogs m_dialogs;
    SystemClock m_clock;
    DetachedProgramLauncher m_launcher;
    TMainForm m_mainForm;
};
