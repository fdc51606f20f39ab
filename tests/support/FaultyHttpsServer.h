#pragma once

#include "TestCertificateAuthority.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <map>
#include <memory>

// What the server does with a request to the faulted path once it has read it whole.
enum class ReplyFault {
    None,              // answers at once
    Silent,            // says nothing until the client gives up
    Slow,              // answers after the delay
    OneBytePieces,     // answers one byte at a time
    CutAtHalf,         // announces the whole body, sends half of it and closes
    ResetAfterRequest, // resets the connection without a byte of reply
    ServerError,       // answers with HTTP 500
};

struct FaultyServerSetup {
    kestrum::tls::CertificateFault certificate = kestrum::tls::CertificateFault::None;
    // Speaks TLS 1.0 and nothing newer, at the lowest OpenSSL security level.
    bool tls10Only = false;
    QString faultedPath; // "app_PrintNo.php"; any other path is answered at once
    ReplyFault fault = ReplyFault::None;
    std::chrono::milliseconds delay{0}; // Slow: how long before the reply
    // The body every path answers with, the faulted one included (unless the fault stops it).
    std::map<QString, QByteArray> bodies;
};

// An HTTPS server on 127.0.0.1 written on plain sockets and OpenSSL, so that it can fail in
// every way a network can: at the certificate, at the protocol, or in the middle of a reply.
// It counts what reached it, which tells whether a client sent anything it should not have.
class FaultyHttpsServer {
public:
    explicit FaultyHttpsServer(FaultyServerSetup setup);
    ~FaultyHttpsServer();
    FaultyHttpsServer(const FaultyHttpsServer&) = delete;
    FaultyHttpsServer& operator=(const FaultyHttpsServer&) = delete;

    QString baseUrl() const; // "https://127.0.0.1:PORT/"
    // The CA a client must trust; the faulty certificates fail against it.
    QString caFile() const;

    // Requests to the faulted path read whole.
    int requestsToFaultedPath() const;
    // Bytes a client sent after a completed handshake, over all connections.
    qint64 bytesReceived() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
