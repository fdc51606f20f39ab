/*
 * Makes a QTcpSocket blocking: open, write and readExactly sit in Qt's waitFor calls until the
 * work is done or the limit is spent. write and readExactly may need several waits, which share
 * one deadline. Failures go through fail, which closes and then throws, so open must be called
 * again before the next exchange; m_peer outlives the close.
 */
#include "platform/net/TcpConnection.h"

#include <QDeadlineTimer>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <stdexcept>

namespace {

// Never negative, because Qt's waitFor calls take a negative time as no limit at all.
int milliseconds(const QDeadlineTimer& deadline) {
    return static_cast<int>(qMax<qint64>(0, deadline.remainingTime()));
}

} // namespace

TcpConnection::TcpConnection() = default;

TcpConnection::~TcpConnection() {
    close();
}

void TcpConnection::open(const QHostAddress& host, quint16 port, std::chrono::milliseconds limit) {
    close();
    // An IPv6 address in brackets, so that its port does not read as one more group.
    m_peer = host.protocol() == QAbstractSocket::IPv6Protocol
                 ? QStringLiteral("[%1]:%2").arg(host.toString()).arg(port)
                 : QStringLiteral("%1:%2").arg(host.toString()).arg(port);
    m_socket = std::make_unique<QTcpSocket>();
    // Devices sit on the office network: a proxy configured for the web never stands between.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    m_socket->connectToHost(host, port);
    if (m_socket->waitForConnected(static_cast<int>(limit.count())))
        return;
    fail(QStringLiteral("無法連線到 %1：%2")
             .arg(m_peer, m_socket->error() == QAbstractSocket::SocketTimeoutError
                              ? QStringLiteral("%1 毫秒內沒有接通").arg(limit.count())
                              : reason()));
}

void TcpConnection::close() {
    if (m_socket) {
        // abort drops unsent bytes and does not wait for them, so closing cannot block.
        m_socket->abort();
        m_socket.reset();
    }
}

bool TcpConnection::isOpen() const {
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void TcpConnection::write(const QByteArray& bytes, std::chrono::milliseconds limit) {
    if (!isOpen())
        fail(QStringLiteral("與 %1 的連線已中斷，無法送出資料").arg(m_peer));
    const QDeadlineTimer deadline(limit);
    if (m_socket->write(bytes) != bytes.size())
        fail(QStringLiteral("送資料到 %1 失敗：%2").arg(m_peer, reason()));
    // One wait may write only part of the buffer. With a limit of 500 ms and 200 used by the first
    // wait, the next gets 300. An empty buffer means the system took the bytes, not that the peer
    // has them.
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(milliseconds(deadline)))
            fail(deadline.hasExpired()
                     ? QStringLiteral("%1 在 %2 毫秒內收不下資料").arg(m_peer).arg(limit.count())
                     : QStringLiteral("送資料到 %1 失敗：%2").arg(m_peer, reason()));
    }
}

QByteArray TcpConnection::readExactly(qsizetype count, std::chrono::milliseconds limit) {
    // Only the socket's existence is checked, not isOpen: a reply already buffered can still be
    // read after the peer hung up.
    if (!m_socket)
        fail(QStringLiteral("沒有連線，無法收取回覆"));
    const QDeadlineTimer deadline(limit);
    QByteArray bytes;
    while (bytes.size() < count) {
        // Buffered bytes are used before waiting, since waitForReadyRead waits for new ones.
        if (m_socket->bytesAvailable() == 0 &&
            !m_socket->waitForReadyRead(milliseconds(deadline))) {
            const QString received =
                QStringLiteral("應收 %1 位元組，只收到 %2 位元組").arg(count).arg(bytes.size());
            // A peer still connected has merely not answered in time; anything else broke the
            // connection.
            if (m_socket->state() == QAbstractSocket::ConnectedState)
                fail(QStringLiteral("%1 在 %2 毫秒內沒有送來完整回覆（%3）")
                         .arg(m_peer)
                         .arg(limit.count())
                         .arg(received));
            fail(QStringLiteral("%1 在回覆途中中斷連線（%2）：%3").arg(m_peer, received, reason()));
        }
        // Asks only for what is missing: with 5 of 12 bytes in hand it reads at most 7, and any
        // surplus stays in the socket for the next call.
        bytes += m_socket->read(count - bytes.size());
    }
    return bytes;
}

// close destroys the socket, so callers build the text, reason() included, before calling this.
void TcpConnection::fail(const QString& text) {
    close();
    throw std::runtime_error(text.toStdString());
}

// The socket's own reason, in words the clerk reads for the usual cases.
QString TcpConnection::reason() const {
    switch (m_socket->error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("對方拒絕連線");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("對方關閉了連線");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("網路無法連通");
    default:
        return m_socket->errorString();
    }
}
