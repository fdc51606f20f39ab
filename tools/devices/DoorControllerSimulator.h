#pragma once

#include "ControllerRequestReader.h"
#include "DeviceRecorder.h"
#include "DoorControllerDevice.h"

#include <QHash>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace devices {

// The simulated door controller, listening on 127.0.0.1 only.
class DoorControllerSimulator : public QObject {
    Q_OBJECT
public:
    // Port 0 takes any free port; port() tells which. Throws std::runtime_error when it cannot
    // listen.
    explicit DoorControllerSimulator(quint16 port = 0, ControllerScript script = {},
                                     QObject* parent = nullptr);
    ~DoorControllerSimulator() override;

    quint16 port() const { return server_.serverPort(); }
    void setScript(ControllerScript script) { device_.setScript(script); }
    DoorControllerDevice& device() { return device_; }
    const DoorControllerDevice& device() const { return device_; }
    DeviceRecorder& recorder() { return recorder_; }
    int connectionsAccepted() const { return connections_; }

signals:
    // After each request frame has been handled (answered or not).
    void requestHandled(quint16 sequence);

private:
    void accept();
    void readFrom(QTcpSocket* socket);

    DeviceRecorder recorder_;
    DoorControllerDevice device_;
    QTcpServer server_;
    QHash<QTcpSocket*, ControllerRequestReader> readers_;
    int connections_ = 0;
};

} // namespace devices
