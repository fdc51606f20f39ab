#pragma once

#include <QString>

class ControllerLink;
class Dialogs;
class NoticeTable;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;
class ServiceClient;
struct SessionInfo;

// "門禁通知": the service's pending door notices written into the controller one by one, each
// reported back to the service only once the controller took it, on the button or on the
// timer. A notice that cannot be delivered says why in its remark, and the relay goes on with
// the next one; no message box per notice, which the timer would stack up while the controller
// is down.
class NoticeRelay {
public:
    struct Parts {
        QPushButton& Button7;       // disabled while a check runs
        const QCheckBox& CheckBox1; // the automatic check
        const QLineEdit& Edit17;    // its period in seconds
        QTimer& Timer1;
        NoticeTable& fd_Notify_;
        const QWidget& window; // its caption titles every message
    };

    NoticeRelay(Parts parts, ControllerLink& link, const ServiceClient& service,
                const SessionInfo& session, Dialogs& dialogs);

    void Button7Click();
    // A tick starts a check only when none is running and a clerk is signed in.
    void Timer1Timer();
    void CheckBox1Click();
    void Edit17Change();

private:
    void checkAndSend();
    // Writes the current notice into the controller and reports it; returns its remark.
    QString deliverCurrent();
    QString reportDelivered();
    void runTimerWhenDue();

    Parts m_parts;
    ControllerLink& m_link;
    const ServiceClient& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
};
