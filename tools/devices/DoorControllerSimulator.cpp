/*
 * Connects the controller's behaviour to TCP. accept() gives each socket its own reader, so that
 * half a frame on one connection does not mix with another, while all connections share one device
 * and thus one user table. readFrom() feeds arriving bytes to the reader, passes the requests to
 * the device one by one, then sends and notes what it returns. The work is driven by Qt signals,
 * so an event loop is needed.
 */
#include "DoorControllerSimulator.h"

#include <QTcpSocket>
#include <stdexcept>

namespace devices {

DoorControllerSimulator::DoorControllerSimulator(quint16 port, ControllerScript script,
                                                 QObject* parent)
    : QObject(parent)
    , m_recorder(QStringLiteral("door controller"))
    , m_device(script, [this](const QString& text) { m_recorder.note(text); }) {
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        throw std::runtime_error(QStringLiteral("cannot listen on 127.0.0.1:%1: %2")
                                     .arg(port)
                                     .arg(m_server.errorString())
                                     .toStdString());
    }
    connect(&m_server, &QTcpServer::newConnection, this, &DoorControllerSimulator::accept);
}

DoorControllerSimulator::~DoorControllerSimulator() {
    // Open connections go first and quietly: their hang-up must not reach the readers below.
    for (QTcpSocket* socket : m_readers.keys()) {
        socket->disconnect(this);
        delete socket;
    }
}

void DoorControllerSimulator::accept() {
    // One newConnection signal may stand for several waiting sockets, so the queue is emptied.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        m_readers.insert(socket, {});
        m_recorder.note(QStringLiteral("connection %1 from port %2")
                            .arg(m_connections)
                            .arg(socket->peerPort()));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (m_readers.value(socket).hasPartial())
                m_recorder.note(QStringLiteral("connection closed in the middle of a frame"));
            m_readers.remove(socket);
            // The socket is still emitting its signal here, so it must not be deleted at once.
            socket->deleteLater();
        });
    }
}

void DoorControllerSimulator::readFrom(QTcpSocket* socket) {
    auto reader = m_readers.find(socket);
    if (reader == m_readers.end())
        return;
    // The list is a copy: hanging up below may drop this connection's reader.
    const QList<ControllerRequest> requests = reader->feed(socket->readAll());
    for (const ControllerRequest& request : requests) {
        const std::optional<DeviceOutput> output = m_device.handle(request);
        if (output) {
            socket->write(output->bytes);
            m_recorder.note(output->description);
        }
        // A directly connected receiver that changes the script here already affects the next
        // request, even one from the same read.
        emit requestHandled(request.sequence);
        if (output && output->closeAfter) {
            // Qt sends the bytes still waiting before it closes. Requests after this one in the
            // list are dropped unhandled.
            socket->disconnectFromHost();
            return;
        }
    }
}

} // namespace devices
