#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <chrono>
#include <memory>

class QTcpSocket;

// One TCP connection to a device on the local network, with blocking calls that run no event
// loop and never wait longer than their limit. Every failure closes the connection, which it
// leaves unusable, and throws std::runtime_error with a text for the clerk that names the peer
// and what went wrong.
class TcpConnection {
public:
    TcpConnection();
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Closes the earlier connection, if any, then connects within the limit.
    void open(const QHostAddress& host, quint16 port, std::chrono::milliseconds limit);
    void close();
    bool isOpen() const;

    // Hands the bytes to the connection in one write; they must have left within the limit.
    void write(const QByteArray& bytes, std::chrono::milliseconds limit);
    // Exactly count bytes, all of them within the limit: a peer that sends fewer, or hangs up
    // first, fails the read, and the text says how many bytes came.
    QByteArray readExactly(qsizetype count, std::chrono::milliseconds limit);

private:
    [[noreturn]] void fail(const QString& text);
    QString reason() const;

    std::unique_ptr<QTcpSocket> m_socket;
    QString m_peer; // "address:port", for the error texts
};
