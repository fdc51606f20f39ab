/*
 * Serves scripted bodies over HTTPS on the loopback address and spoils the reply to one chosen
 * path in a chosen way. The constructor writes certificates, opens a listener and starts one
 * thread, which takes connections in turn: handshake, one request, one reply, close. The test's
 * thread shares only the stop flag and two counters with it while it runs, and these are atomic;
 * everything else is set before the thread starts. Waits are cut into short steps so that the
 * destructor can end the thread.
 */
#include "support/FaultyHttpsServer.h"

#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Also roughly how long a waiting thread takes to notice that the server is stopping.
constexpr auto kPollStep = 20ms;
// A client that stops half-way through its request must not hold the server for ever.
constexpr int kReadLimitSeconds = 10;

using Context = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;
using Connection = std::unique_ptr<SSL, decltype(&SSL_free)>;

// Throws if the certificate or key cannot be loaded; the context is then freed by its owner.
Context makeContext(const kestrum::tls::CertificatePaths& certificates, bool tls10Only) {
    Context context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    if (!context ||
        SSL_CTX_use_certificate_file(context.get(), certificates.serverCertificate.c_str(),
                                     SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(context.get(), certificates.serverKey.c_str(),
                                    SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("faulty server: TLS set-up failed");
    if (tls10Only) {
        // This system refuses TLS 1.0 at the default security level, on either side.
        SSL_CTX_set_security_level(context.get(), 0);
        SSL_CTX_set_cipher_list(context.get(), "DEFAULT:@SECLEVEL=0");
        // Equal lower and upper bounds leave TLS 1.0 as the only version offered.
        SSL_CTX_set_min_proto_version(context.get(), TLS1_VERSION);
        SSL_CTX_set_max_proto_version(context.get(), TLS1_VERSION);
    }
    return context;
}

QByteArray statusLine(int status) {
    return status == 200 ? QByteArray("HTTP/1.1 200 OK\r\n")
                         : QByteArray("HTTP/1.1 500 Internal Server Error\r\n");
}

// The length is the caller's claim and is not checked against the body, which is what lets
// CutAtHalf announce more than it sends. Each connection carries one request, hence "Connection:
// close".
QByteArray headers(int status, qsizetype length) {
    return statusLine(status) + "Content-Type: text/html; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
}

} // namespace

// Lives on the heap behind m_state, so the thread's reference to it stays valid until the
// destructor has joined the thread.
struct FaultyHttpsServer::State {
    FaultyServerSetup setup;
    // Removes its files when destroyed, so the path given by caFile() is good only as long as the
    // server exists.
    QTemporaryDir certificateFolder;
    kestrum::tls::CertificatePaths certificates;
    Context context{nullptr, SSL_CTX_free};
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::atomic<int> faultedRequests = 0;
    std::atomic<qint64> bytes = 0;
    std::thread thread;

    // Waits in small steps until the socket can be read or the server stops.
    bool waitReadable(int socket, std::chrono::milliseconds limit) const {
        for (auto waited = 0ms; waited < limit && !stopping; waited += kPollStep) {
            pollfd ready{socket, POLLIN, 0};
            // A hang-up counts as readable too, so true does not promise that there is data.
            if (poll(&ready, 1, static_cast<int>(kPollStep.count())) > 0)
                return true;
        }
        return false;
    }

    // Rounds up to whole steps: 50 ms becomes three sleeps of 20 ms. Stopping ends it early.
    void pause(std::chrono::milliseconds length) const {
        for (auto waited = 0ms; waited < length && !stopping; waited += kPollStep)
            std::this_thread::sleep_for(kPollStep);
    }

    // The request line's path and whether the whole request arrived.
    std::pair<QString, bool> readRequest(SSL* connection, int socket) {
        QByteArray received;
        qsizetype headerEnd = -1;
        // Stays -1 until the blank line after the headers has been seen; only then is the full
        // size known.
        qsizetype needed = -1;
        char buffer[4096];
        while (needed < 0 || received.size() < needed) {
            // Bytes that OpenSSL has already decrypted no longer make the socket readable, so they
            // are looked for first; waiting on the socket alone could stall with the data at hand.
            if (SSL_pending(connection) == 0 &&
                !waitReadable(socket, std::chrono::seconds(kReadLimitSeconds)))
                return {{}, false};
            const int read = SSL_read(connection, buffer, sizeof buffer);
            if (read <= 0)
                return {{}, false};
            bytes += read;
            received.append(buffer, read);
            // The whole buffer is searched again after each read, so a separator split between two
            // reads is still found.
            if (headerEnd < 0 && (headerEnd = received.indexOf("\r\n\r\n")) >= 0) {
                qsizetype length = 0;
                for (const QByteArray& line : received.left(headerEnd).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                // With the blank line at 100 and a content length of 20, the request is whole at
                // 124 bytes. Without that header the length stays 0 and the request ends with its
                // headers.
                needed = headerEnd + 4 + length;
            }
        }
        // "GET /a.php?x=1 HTTP/1.1" becomes "a.php": the leading slash and the query are dropped,
        // so the set-up must name its paths that way.
        QByteArray target = received.left(received.indexOf('\n')).split(' ').value(1).mid(1);
        if (const qsizetype query = target.indexOf('?'); query >= 0)
            target.truncate(query);
        return {QString::fromUtf8(target), true};
    }

    void write(SSL* connection, const QByteArray& bytesOut) const {
        SSL_write(connection, bytesOut.constData(), static_cast<int>(bytesOut.size()));
    }

    // Handles one connection but leaves the socket open; acceptLoop closes it after the SSL object
    // is gone.
    void serve(int socket) {
        Connection connection(SSL_new(context.get()), SSL_free);
        SSL_set_fd(connection.get(), socket);
        // A client that rejects the certificate ends here, and its connection is not counted as a
        // request.
        if (SSL_accept(connection.get()) != 1) {
            ERR_clear_error();
            return;
        }
        const auto [path, whole] = readRequest(connection.get(), socket);
        if (!whole)
            return;
        // An unlisted path gets an empty body with status 200, not an error.
        const QByteArray body = setup.bodies.count(path) ? setup.bodies.at(path) : QByteArray();
        const bool faulted = path == setup.faultedPath;
        // Adds 1 or 0. It counts once the whole request is in and before any reply, so silent and
        // reset connections count too.
        faultedRequests += faulted;
        const ReplyFault fault = faulted ? setup.fault : ReplyFault::None;
        switch (fault) {
        case ReplyFault::Silent:
            // Until the client hangs up: it then becomes readable, with nothing to read.
            waitReadable(socket, std::chrono::minutes(1));
            return;
        case ReplyFault::ResetAfterRequest: {
            // Lingering switched on with zero seconds makes the later close() send a reset instead
            // of an orderly end. Returning here also skips the TLS goodbye.
            const linger resetOnClose{1, 0};
            setsockopt(socket, SOL_SOCKET, SO_LINGER, &resetOnClose, sizeof resetOnClose);
            return;
        }
        case ReplyFault::CutAtHalf:
            // The headers announce the full size: for a body of 101 bytes the client is promised
            // 101 and gets 50.
            write(connection.get(), headers(200, body.size()) + body.left(body.size() / 2));
            break;
        case ReplyFault::OneBytePieces:
            // Each byte travels in a TLS record of its own, at least 1 ms apart, so headers and
            // body of 2 000 bytes take two seconds or more.
            for (const char byte : headers(200, body.size()) + body) {
                write(connection.get(), QByteArray(1, byte));
                std::this_thread::sleep_for(1ms);
            }
            break;
        case ReplyFault::ServerError:
            write(connection.get(), headers(500, body.size()) + body);
            break;
        case ReplyFault::Slow:
            pause(setup.delay);
            [[fallthrough]];
        case ReplyFault::None:
            write(connection.get(), headers(200, body.size()) + body);
            break;
        }
        SSL_shutdown(connection.get());
    }

    // One connection at a time; further clients wait in the listen queue until the current one is
    // finished.
    void acceptLoop() {
        while (!stopping) {
            if (!waitReadable(listener, kPollStep))
                continue;
            const int socket = accept(listener, nullptr, nullptr);
            if (socket < 0)
                continue;
            // Without this the system could gather the single bytes of OneBytePieces into larger
            // packets.
            const int on = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            // A handshake that never comes must not hold the server (and its end) for ever.
            const timeval readLimit{kReadLimitSeconds, 0};
            setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &readLimit, sizeof readLimit);
            serve(socket);
            close(socket);
        }
    }
};

FaultyHttpsServer::FaultyHttpsServer(FaultyServerSetup setup)
    : m_state(std::make_unique<State>()) {
    // A client that hangs up while a reply is written must not end the test process.
    signal(SIGPIPE, SIG_IGN);
    State& state = *m_state;
    state.setup = std::move(setup);
    state.certificates = kestrum::tls::writeFaultyCertificates(
        state.certificateFolder.path().toStdString(), state.setup.certificate);
    state.context = makeContext(state.certificates, state.setup.tls10Only);

    // The address leaves the port at 0, so the system picks a free one, and getsockname reads it
    // back. Servers in parallel tests therefore do not collide.
    state.listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (state.listener < 0 ||
        bind(state.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(state.listener, 8) != 0 ||
        getsockname(state.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("faulty server: cannot listen on 127.0.0.1");
    state.port = ntohs(address.sin_port);
    // Started last, because the loop uses the context, the set-up and the listener without a lock.
    state.thread = std::thread([&state] { state.acceptLoop(); });
}

FaultyHttpsServer::~FaultyHttpsServer() {
    // The order matters: the flag ends the loop, the join waits for it, and only then is the
    // listener closed, so the thread never polls a closed descriptor. A client stalled in its
    // handshake can hold the join for about ten seconds.
    m_state->stopping = true;
    m_state->thread.join();
    close(m_state->listener);
}

QString FaultyHttpsServer::baseUrl() const {
    return QStringLiteral("https://127.0.0.1:%1/").arg(m_state->port);
}

QString FaultyHttpsServer::caFile() const {
    return QString::fromStdString(m_state->certificates.caCertificate);
}

int FaultyHttpsServer::requestsToFaultedPath() const {
    return m_state->faultedRequests;
}

// Counts decrypted request bytes, headers included, for all paths; incomplete requests count as
// far as they came.
qint64 FaultyHttpsServer::bytesReceived() const {
    return m_state->bytes;
}
