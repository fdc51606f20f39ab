#include "DoorControllerSimulator.h"

#include <QTcpSocket>
#include <stdexcept>

namespace devices {

DoorControllerSimulator::DoorControllerSimulator(quint16 port, ControllerScript script,
                                                 QObject* parent)
    : QObject(parent)
    , recorder_(QStringLiteral("door controller"))
    , device_(script, [this](const QString& text) { recorder_.note(text); }) {
    if (!server_.listen(QHostAddress::LocalHost, port)) {
        throw std::runtime_error(QStringLiteral("cannot listen on 127.0.0.1:%1: %2")
                                     .arg(port)
                                     .arg(server_.errorString())
                                     .toStdString());
    }
    connect(&server_, &QTcpServer::newConnection, this, &DoorControllerSimulator::accept);
}

DoorControllerSimulator::~DoorControllerSimulator() {
    // Open connections go first and quietly: their hang-up must not reach the readers below.
    for (QTcpSocket* socket : readers_.keys()) {
        socket->disconnect(this);
        delete socket;
    }
}

void DoorControllerSimulator::accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections_;
        readers_.insert(socket, {});
        recorder_.note(
            QStringLiteral("connection %1 from port %2").arg(connections_).arg(socket->peerPort()));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (readers_.value(socket).hasPartial())
                recorder_.note(QStringLiteral("connection closed in the middle of a frame"));
            readers_.remove(socket);
            socket->deleteLater();
        });
    }
}

void DoorControllerSimulator::readFrom(QTcpSocket* socket) {
    auto reader = readers_.find(socket);
    if (reader == readers_.end())
        return;
    // The list is a copy: hanging up below may drop this connection's reader.
    const QList<ControllerRequest> requests = reader->feed(socket->readAll());
    for (const ControllerRequest& request : requests) {
        const std::optional<DeviceOutput> output = device_.handle(request);
        if (output) {
            socket->write(output->bytes);
            recorder_.note(output->description);
        }
        emit requestHandled(request.sequence);
        if (output && output->closeAfter) {
            socket->disconnectFromHost();
            return;
        }
    }
}

} // namespace devices
