/*
 * Runs a DoorControllerSimulator in a thread of its own and sends every use of it through
 * inControllerThread, which waits for the work to finish. As the caller stands still meanwhile,
 * the lambdas can capture locals by reference and hand results back without a lock. The port is
 * copied once during construction, so reading it needs no change of thread.
 */
#include "BackgroundDoorController.h"

#include "DoorControllerSimulator.h"

#include <exception>

namespace devices {

BackgroundDoorController::BackgroundDoorController(quint16 port, ControllerScript script)
    : m_context(new QObject) {
    // Calls queued for m_context run in the thread it lives in, so this move is what carries the
    // work over.
    m_context->moveToThread(&m_thread);
    m_thread.start();
    std::exception_ptr failure;
    inControllerThread([&] {
        try {
            m_controller = new DoorControllerSimulator(port, script);
            m_port = m_controller->port();
        } catch (...) {
            // An exception must not escape into the thread's event loop, so it is carried back and
            // thrown again in the caller's thread.
            failure = std::current_exception();
        }
    });
    if (failure) {
        // The destructor will not run after a throw, and a QThread must not be destroyed while
        // running, so the thread is ended here.
        m_thread.quit();
        m_thread.wait();
        delete m_context;
        std::rethrow_exception(failure);
    }
}

BackgroundDoorController::~BackgroundDoorController() {
    // The simulator is deleted in its own thread while the event loop still runs; the context goes
    // after wait(), when nothing can be queued to it.
    inControllerThread([this] { delete m_controller; });
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

void BackgroundDoorController::setScript(ControllerScript script) {
    inControllerThread([&] { m_controller->setScript(script); });
}

void BackgroundDoorController::setCardRules(const ControllerCardRules& rules) {
    inControllerThread([&] { m_controller->device().setCardRules(rules); });
}

void BackgroundDoorController::addUser(const CardUser& user) {
    inControllerThread([&] { m_controller->device().addUser(user); });
}

QMap<quint32, CardUser> BackgroundDoorController::users() const {
    QMap<quint32, CardUser> users;
    inControllerThread([&] { users = m_controller->device().users(); });
    return users;
}

QList<ControllerRequest> BackgroundDoorController::requests() const {
    QList<ControllerRequest> requests;
    inControllerThread([&] { requests = m_controller->device().requests(); });
    return requests;
}

QStringList BackgroundDoorController::recordedLines() const {
    QStringList lines;
    inControllerThread([&] { lines = m_controller->recorder().lines(); });
    return lines;
}

int BackgroundDoorController::connectionsAccepted() const {
    int count = 0;
    inControllerThread([&] { count = m_controller->connectionsAccepted(); });
    return count;
}

void BackgroundDoorController::inControllerThread(const std::function<void()>& work) const {
    // Called from m_thread itself this would wait for itself forever, so the work must not use
    // this class's public calls.
    QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
}

} // namespace devices
