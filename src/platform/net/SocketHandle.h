#pragma once

#include <QString>
#include <cstdint>

class IpAddress;

// One non-blocking TCP socket of the operating system, closed with its owner. It hides the few
// differences between POSIX sockets and Winsock; deadlines and the clerk's texts are the
// caller's. Every failing call returns the operating system's error code, which describe turns
// into words.
class SocketHandle {
public:
    enum class Direction { In, Out };
    enum class Wait { Ready, NotYet, Failed };

    // What one send or receive did. A receive of 0 bytes that neither would block nor failed
    // means the peer has closed its side.
    struct Transfer {
        std::int64_t bytes = 0;
        bool wouldBlock = false;
        int error = 0;
    };

    SocketHandle() = default;
    ~SocketHandle();
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;

    // Opens a socket for the address's family and starts connecting to it. Returns 0 when the
    // connection is made or underway (then wait for Out and ask connectError), else the error.
    int startConnect(const IpAddress& host, std::uint16_t port);
    // After the socket became ready for Out: 0 when connected, else why connecting failed.
    int connectError() const;

    // Waits at most milliseconds for the socket to be ready in the direction, or to have an
    // error or a hang-up that the next call then reports. NotYet when the time ran out or a
    // signal cut the wait short; Failed leaves the error in lastError().
    Wait waitFor(Direction direction, int milliseconds) const;

    Transfer send(const char* data, std::int64_t size) const;
    Transfer receive(char* data, std::int64_t size) const;

    void close();
    bool isOpen() const { return m_native != Invalid; }

    // The error code of the socket call that failed last on this thread.
    static int lastError();
    // The usual failures in the clerk's words, the rest in the system's own.
    static QString describe(int error);

private:
#ifdef _WIN32
    using Native = std::uintptr_t; // SOCKET
    static constexpr Native Invalid = ~Native(0);
#else
    using Native = int;
    static constexpr Native Invalid = -1;
#endif
    Native m_native = Invalid;
};
