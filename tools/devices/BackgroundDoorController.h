#pragma once

#include "CardUser.h"
#include "ControllerCardRules.h"
#include "ControllerRequest.h"
#include "ControllerScript.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QThread>
#include <functional>

namespace devices {

class DoorControllerSimulator;

// A simulated door controller with a thread of its own. The counter talks to its controller with
// blocking calls that hold up the calling thread's event loop, so a test that runs the counter's
// exchange in-process needs the controller answering from another thread. Every call below is
// carried out in the controller's thread and waits for it.
class BackgroundDoorController {
public:
    // Throws std::runtime_error when the controller cannot listen.
    explicit BackgroundDoorController(quint16 port = 0, ControllerScript script = {});
    ~BackgroundDoorController();
    BackgroundDoorController(const BackgroundDoorController&) = delete;
    BackgroundDoorController& operator=(const BackgroundDoorController&) = delete;

    quint16 port() const { return m_port; }
    void setScript(ControllerScript script);
    void setCardRules(const ControllerCardRules& rules);
    void addUser(const CardUser& user);
    QMap<quint32, CardUser> users() const;
    QList<ControllerRequest> requests() const;
    QStringList recordedLines() const;
    int connectionsAccepted() const;

private:
    void inControllerThread(const std::function<void()>& work) const;

    QThread m_thread;
    QObject* m_context = nullptr; // lives in m_thread
    DoorControllerSimulator* m_controller = nullptr;
    quint16 m_port = 0;
};

} // namespace devices
