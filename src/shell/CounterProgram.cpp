/*
 * Assembles the program's parts and shows the main window maximized.
 */
#include "shell/CounterProgram.h"

#include <QCoreApplication>

// Members are constructed in declaration order, so the session must stay declared above the
// client.
CounterProgram::CounterProgram(const QString& programFolder)
    : m_service(m_session, {}, &m_waitCursor)
    , m_mainForm(m_session, m_service, m_dialogs, m_clock, programFolder,
                 {QCoreApplication::applicationFilePath(), m_launcher}) {}

void CounterProgram::start() {
    m_mainForm.showMaximized();
}
