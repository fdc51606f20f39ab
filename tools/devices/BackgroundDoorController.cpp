#include "BackgroundDoorController.h"

#include "DoorControllerSimulator.h"

#include <exception>

namespace devices {

BackgroundDoorController::BackgroundDoorController(quint16 port, ControllerScript script)
    : context_(new QObject) {
    context_->moveToThread(&thread_);
    thread_.start();
    std::exception_ptr failure;
    inControllerThread([&] {
        try {
            controller_ = new DoorControllerSimulator(port, script);
            port_ = controller_->port();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure) {
        thread_.quit();
        thread_.wait();
        delete context_;
        std::rethrow_exception(failure);
    }
}

BackgroundDoorController::~BackgroundDoorController() {
    inControllerThread([this] { delete controller_; });
    thread_.quit();
    thread_.wait();
    delete context_;
}

void BackgroundDoorController::setScript(ControllerScript script) {
    inControllerThread([&] { controller_->setScript(script); });
}

void BackgroundDoorController::addUser(const CardUser& user) {
    inControllerThread([&] { controller_->device().addUser(user); });
}

QMap<quint32, CardUser> BackgroundDoorController::users() const {
    QMap<quint32, CardUser> users;
    inControllerThread([&] { users = controller_->device().users(); });
    return users;
}

QList<ControllerRequest> BackgroundDoorController::requests() const {
    QList<ControllerRequest> requests;
    inControllerThread([&] { requests = controller_->device().requests(); });
    return requests;
}

QStringList BackgroundDoorController::recordedLines() const {
    QStringList lines;
    inControllerThread([&] { lines = controller_->recorder().lines(); });
    return lines;
}

int BackgroundDoorController::connectionsAccepted() const {
    int count = 0;
    inControllerThread([&] { count = controller_->connectionsAccepted(); });
    return count;
}

void BackgroundDoorController::inControllerThread(const std::function<void()>& work) const {
    QMetaObject::invokeMethod(context_, work, Qt::BlockingQueuedConnection);
}

} // namespace devices
