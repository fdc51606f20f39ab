#pragma once

#include "platform/net/IpAddress.h"
#include "platform/net/SocketHandle.h"

#include <QByteArray>
#include <QString>
#include <chrono>

// One TCP connection to a device on the local network, with blocking calls that run no event
// loop and never wait longer than their limit. Every failure throws std::runtime_error with a
// text for the clerk that names the peer and what went wrong.
//
// It sits on the system's sockets rather than on Qt Network: one connection to the door
// controller is not worth loading Qt Network and the Kerberos and proxy libraries it pulls in
// every time the program starts.
class TcpConnection {
public:
    TcpConnection() = default;
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Closes the earlier connection, if any, then connects within the limit.
    void open(const IpAddress& host, quint16 port, std::chrono::milliseconds limit);
    void close();
    bool isOpen() const;

    // All the bytes must have been handed to the system within the limit.
    void write(const QByteArray& bytes, std::chrono::milliseconds limit);
    // Exactly count bytes, all of them within the limit: a peer that sends fewer, or hangs up
    // first, fails the read, and the text says how many bytes came.
    QByteArray readExactly(qsizetype count, std::chrono::milliseconds limit);

private:
    using Deadline = std::chrono::steady_clock::time_point;
    // Waits for the socket until the deadline at most; NotYet once it has passed.
    SocketHandle::Wait waitUntil(SocketHandle::Direction direction, Deadline deadline) const;
    // Closes the connection, which a failure leaves unusable, and throws the text.
    [[noreturn]] void fail(const QString& text);

    SocketHandle m_socket;
    QString m_peer; // "address:port", for the error texts
};
