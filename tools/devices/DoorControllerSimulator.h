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

    quint16 port() const { return m_server.serverPort(); }
    void setScript(ControllerScript script) { m_device.setScript(script); }
    DoorControllerDevice& device() { return m_device; }
    const DoorControllerDevice& device() const { return m_device; }
    DeviceRecorder& recorder() { return m_recorder; }
    int connectionsAccepted() const { return m_connections; }

signals:
    // After each request frame has been handled (answered or not).
    void requestHandled(quint16 sequence);

private:
    void accept();
    void readFrom(QTcpSocket* socket);

    DeviceRecorder m_recorder;
    DoorControllerDevice m_device;
    QTcpServer m_server;
    QHash<QTcpSocket*, ControllerRequestReader> m_readers;
    int m_connections = 0;
};

} // namespace devices
