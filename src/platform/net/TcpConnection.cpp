#include "platform/net/TcpConnection.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

bool hasPassed(Clock::time_point deadline) {
    return Clock::now() >= deadline;
}

} // namespace

void TcpConnection::open(const IpAddress& host, quint16 port, milliseconds limit) {
    close();
    const Deadline deadline = Clock::now() + limit;
    m_peer = host.family() == IpAddress::Family::V6
                 ? QStringLiteral("[%1]:%2").arg(host.text()).arg(port)
                 : QStringLiteral("%1:%2").arg(host.text()).arg(port);
    const auto connectFailed = [this](int error) {
        fail(QStringLiteral("無法連線到 %1：%2").arg(m_peer, SocketHandle::describe(error)));
    };
    if (const int error = m_socket.startConnect(host, port); error != 0)
        connectFailed(error);
    for (;;) {
        if (hasPassed(deadline))
            fail(QStringLiteral("無法連線到 %1：%2 毫秒內沒有接通").arg(m_peer).arg(limit.count()));
        const SocketHandle::Wait wait = waitUntil(SocketHandle::Direction::Out, deadline);
        if (wait == SocketHandle::Wait::Failed)
            connectFailed(SocketHandle::lastError());
        if (wait == SocketHandle::Wait::Ready)
            break;
    }
    if (const int error = m_socket.connectError(); error != 0)
        connectFailed(error);
}

void TcpConnection::close() {
    m_socket.close();
}

bool TcpConnection::isOpen() const {
    return m_socket.isOpen();
}

void TcpConnection::write(const QByteArray& bytes, milliseconds limit) {
    if (!isOpen())
        fail(QStringLiteral("與 %1 的連線已中斷，無法送出資料").arg(m_peer));
    const Deadline deadline = Clock::now() + limit;
    const auto sendFailed = [this](int error) {
        fail(QStringLiteral("送資料到 %1 失敗：%2").arg(m_peer, SocketHandle::describe(error)));
    };
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const SocketHandle::Transfer transfer =
            m_socket.send(bytes.constData() + sent, bytes.size() - sent);
        sent += transfer.bytes;
        if (transfer.error != 0)
            sendFailed(transfer.error);
        if (!transfer.wouldBlock)
            continue;
        if (hasPassed(deadline))
            fail(QStringLiteral("%1 在 %2 毫秒內收不下資料").arg(m_peer).arg(limit.count()));
        if (waitUntil(SocketHandle::Direction::Out, deadline) == SocketHandle::Wait::Failed)
            sendFailed(SocketHandle::lastError());
    }
}

QByteArray TcpConnection::readExactly(qsizetype count, milliseconds limit) {
    if (!isOpen())
        fail(QStringLiteral("沒有連線，無法收取回覆"));
    const Deadline deadline = Clock::now() + limit;
    QByteArray bytes(count, Qt::Uninitialized);
    qsizetype received = 0;
    const auto receivedText = [&] {
        return QStringLiteral("應收 %1 位元組，只收到 %2 位元組").arg(count).arg(received);
    };
    const auto broken = [&](const QString& reason) {
        fail(QStringLiteral("%1 在回覆途中中斷連線（%2）：%3").arg(m_peer, receivedText(), reason));
    };
    while (received < count) {
        const SocketHandle::Transfer transfer =
            m_socket.receive(bytes.data() + received, count - received);
        received += transfer.bytes;
        if (transfer.bytes > 0)
            continue;
        if (transfer.error != 0)
            broken(SocketHandle::describe(transfer.error));
        if (!transfer.wouldBlock)
            broken(QStringLiteral("對方關閉了連線"));
        // A peer still connected has merely not answered in time.
        if (hasPassed(deadline))
            fail(QStringLiteral("%1 在 %2 毫秒內沒有送來完整回覆（%3）")
                     .arg(m_peer)
                     .arg(limit.count())
                     .arg(receivedText()));
        if (waitUntil(SocketHandle::Direction::In, deadline) == SocketHandle::Wait::Failed)
            broken(SocketHandle::describe(SocketHandle::lastError()));
    }
    return bytes;
}

SocketHandle::Wait TcpConnection::waitUntil(SocketHandle::Direction direction,
                                            Deadline deadline) const {
    // Rounded up to whole milliseconds: rounding down would spin through the last fraction.
    const auto remaining = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
    if (remaining <= 0)
        return SocketHandle::Wait::NotYet;
    return m_socket.waitFor(
        direction, int(std::min<milliseconds::rep>(remaining, std::numeric_limits<int>::max())));
}

void TcpConnection::fail(const QString& text) {
    close();
    throw std::runtime_error(text.toStdString());
}
