#pragma once

class Dialogs;
class QCheckBox;
class QWidget;
class ServiceClient;
struct SessionInfo;

// The community's overdue-discount switch, CheckBox2: every change of its state is stored in the
// service at once. A refusal is shown and the box keeps its new state.
class OverdueSwitch {
public:
    OverdueSwitch(const QCheckBox& CheckBox2, ServiceClient& service, const SessionInfo& session,
                  Dialogs& dialogs, const QWidget& window);

    void CheckBox2Click();

private:
    const QCheckBox& m_box;
    ServiceClient& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
    const QWidget& m_window;
};
