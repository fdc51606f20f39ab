/*
 * Gives Winsock and POSIX sockets one set of names, constants and helpers, so that the member
 * functions further down need no platform checks. startConnect opens a non-blocking socket and
 * begins the connect; the caller then waits for Out with waitFor and asks connectError for the
 * outcome. After that send and receive move what they can at once, and a wouldBlock result means
 * waiting again before the next try. Error codes come from the system's per-thread last error, so
 * they are read before another call can overwrite them.
 */
#include "platform/net/SocketHandle.h"

#include "platform/net/IpAddress.h"

#include <algorithm>
#include <cstring>
#include <limits>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// ---- Winsock ------------------------------------------------------------------------------
#ifdef _WIN32

using Native = SOCKET;
using IoSize = int;
constexpr int Refused = WSAECONNREFUSED;
constexpr int Reset = WSAECONNRESET;
constexpr int Aborted = WSAECONNABORTED;
constexpr int BrokenPipe = WSAESHUTDOWN;
constexpr int NetworkUnreachable = WSAENETUNREACH;
constexpr int HostUnreachable = WSAEHOSTUNREACH;
constexpr int NetworkDown = WSAENETDOWN;

int lastErrorCode() {
    return WSAGetLastError();
}

bool connectUnderway(int error) {
    return error == WSAEWOULDBLOCK;
}

bool wouldBlock(int error) {
    return error == WSAEWOULDBLOCK;
}

bool interrupted(int error) {
    return error == WSAEINTR;
}

// Winsock must be started once per process before the first socket; it stays up until exit.
Native openSocket(int family) {
    // The static keeps the one result of WSAStartup for the process, so a failed start is not
    // tried again and later calls return the same error.
    static const int started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data);
    }();
    if (started != 0) {
        // WSAStartup hands back its error instead of setting the last one; storing it lets
        // startConnect find it through lastErrorCode.
        WSASetLastError(started);
        return INVALID_SOCKET;
    }
    const Native native = ::socket(family, SOCK_STREAM, IPPROTO_TCP);
    u_long nonBlocking = 1;
    if (native != INVALID_SOCKET && ioctlsocket(native, FIONBIO, &nonBlocking) != 0) {
        // closesocket may replace the last error, so the code of the failed ioctlsocket is kept
        // and put back.
        const int error = WSAGetLastError();
        closesocket(native);
        WSASetLastError(error);
        return INVALID_SOCKET;
    }
    return native;
}

void closeNative(Native native) {
    closesocket(native);
}

// Before Windows 10 2004 WSAPoll did not report a refused connect; the wait then runs out the
// limit instead, which is slower but still bounded.
int pollOne(Native native, short events, int milliseconds) {
    WSAPOLLFD entry{native, events, 0};
    return WSAPoll(&entry, 1, milliseconds);
}

// Winsock raises no signal for a connection the peer closed.
constexpr int SendFlags = 0;

// ---- POSIX --------------------------------------------------------------------------------
#else

using Native = int;
using IoSize = size_t;
constexpr int Refused = ECONNREFUSED;
constexpr int Reset = ECONNRESET;
constexpr int Aborted = ECONNABORTED;
constexpr int BrokenPipe = EPIPE;
constexpr int NetworkUnreachable = ENETUNREACH;
constexpr int HostUnreachable = EHOSTUNREACH;
constexpr int NetworkDown = ENETDOWN;

int lastErrorCode() {
    return errno;
}

// A connect cut short by a signal goes on in the background, as one that is under way.
bool connectUnderway(int error) {
    return error == EINPROGRESS || error == EINTR;
}

bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

bool interrupted(int error) {
    return error == EINTR;
}

Native openSocket(int family) {
    const Native native = ::socket(family, SOCK_STREAM, IPPROTO_TCP);
    if (native < 0)
        return native;
    // Close-on-exec keeps the descriptor out of programs this process starts; F_GETFL fetches the
    // flags already set, so that adding O_NONBLOCK drops none.
    bool ready = ::fcntl(native, F_SETFD, FD_CLOEXEC) == 0 &&
                 ::fcntl(native, F_SETFL, ::fcntl(native, F_GETFL) | O_NONBLOCK) == 0;
#ifdef SO_NOSIGPIPE
    // Where send has no MSG_NOSIGNAL, the socket itself must not raise SIGPIPE.
    const int on = 1;
    ready = ready && ::setsockopt(native, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on) == 0;
#endif
    if (!ready) {
        const int error = errno;
        ::close(native);
        errno = error;
        return -1;
    }
    return native;
}

void closeNative(Native native) {
    ::close(native);
}

int pollOne(Native native, short events, int milliseconds) {
    pollfd entry{native, events, 0};
    return ::poll(&entry, 1, milliseconds);
}

// Writing to a connection the peer closed must fail the write, not end the program by SIGPIPE.
#ifdef MSG_NOSIGNAL
constexpr int SendFlags = MSG_NOSIGNAL;
#else
constexpr int SendFlags = 0;
#endif

#endif
// ---- Both ---------------------------------------------------------------------------------

// One call moves at most what an int holds (Winsock counts in int); the callers loop for the rest.
IoSize chunk(std::int64_t size) {
    // A size of 3,000,000,000 goes down as 2,147,483,647, which leaves 852,516,353 for a later
    // call.
    return IoSize(std::min<std::int64_t>(size, std::numeric_limits<int>::max()));
}

// Must run straight after the system call, while its error is still the last one. A result of 0 or
// more sets only bytes; a negative one sets wouldBlock or error, never both, and leaves bytes at
// 0.
SocketHandle::Transfer transferred(std::int64_t result) {
    SocketHandle::Transfer transfer;
    if (result >= 0) {
        transfer.bytes = result;
        return transfer;
    }
    const int error = lastErrorCode();
    if (wouldBlock(error))
        transfer.wouldBlock = true;
    else
        transfer.error = error;
    return transfer;
}

} // namespace

SocketHandle::~SocketHandle() {
    close();
}

int SocketHandle::startConnect(const IpAddress& host, std::uint16_t port) {
    close();
    // Zeroed storage, large enough for either family, leaves the fields not set below, such as the
    // IPv6 scope, at 0.
    sockaddr_storage address{};
    socklen_t length = 0;
    if (host.family() == IpAddress::Family::V4) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        // The bytes already stand in network order, so they are copied without conversion, unlike
        // the port; for IPv4 that is the first 4 of the 16.
        std::memcpy(&v4->sin_addr, host.bytes().data(), sizeof v4->sin_addr);
        length = sizeof(sockaddr_in);
    } else {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        std::memcpy(&v6->sin6_addr, host.bytes().data(), sizeof v6->sin6_addr);
        length = sizeof(sockaddr_in6);
    }
    const Native native = openSocket(address.ss_family);
    if (native == Invalid)
        return lastErrorCode();
    // Owned from here on, so close and the destructor release it even when the connect fails.
    m_native = native;
    if (::connect(native, reinterpret_cast<const sockaddr*>(&address), length) == 0)
        return 0;
    // Taken before close, which may overwrite it.
    const int error = lastErrorCode();
    if (connectUnderway(error))
        return 0;
    close();
    return error;
}

int SocketHandle::connectError() const {
    int error = 0;
    socklen_t length = sizeof error;
    // Reading SO_ERROR also clears it, so a second call can return 0 after a failed connect.
    if (::getsockopt(m_native, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
        return lastErrorCode();
    return error;
}

SocketHandle::Wait SocketHandle::waitFor(Direction direction, int milliseconds) const {
    const short events = direction == Direction::In ? POLLIN : POLLOUT;
    const int result = pollOne(m_native, events, milliseconds);
    if (result > 0)
        return Wait::Ready;
    // The last error counts only when the poll gave a negative result. An interrupted wait may
    // come back well before the limit, so callers must work out the time left.
    if (result == 0 || interrupted(lastErrorCode()))
        return Wait::NotYet;
    return Wait::Failed;
}

SocketHandle::Transfer SocketHandle::send(const char* data, std::int64_t size) const {
    for (;;) {
        // A signal before anything moved repeats the call with the same data. A short count is a
        // success: of 1000 bytes 400 may go, and the caller sends the other 600.
        const auto result = ::send(m_native, data, chunk(size), SendFlags);
        if (result >= 0 || !interrupted(lastErrorCode()))
            return transferred(result);
    }
}

SocketHandle::Transfer SocketHandle::receive(char* data, std::int64_t size) const {
    for (;;) {
        const auto result = ::recv(m_native, data, chunk(size), 0);
        if (result >= 0 || !interrupted(lastErrorCode()))
            return transferred(result);
    }
}

void SocketHandle::close() {
    if (isOpen()) {
        closeNative(m_native);
        // Without this a second close could hit another socket that was given the same number.
        m_native = Invalid;
    }
}

int SocketHandle::lastError() {
    return lastErrorCode();
}

QString SocketHandle::describe(int error) {
    switch (error) {
    case Refused:
        return QStringLiteral("對方拒絕連線");
    case Reset:
    case Aborted:
    case BrokenPipe:
        return QStringLiteral("對方關閉了連線");
    case NetworkUnreachable:
    case HostUnreachable:
    case NetworkDown:
        return QStringLiteral("網路無法連通");
    default:
        return qt_error_string(error);
    }
}
