/*
 * Runs an httplib TLS server on its own thread and answers from scripts the test sets up. A
 * request goes through handle(), which records it first and then asks nextReply() for the script
 * matching its path. The reply functions only store scripts under a path, and a delay, cut or
 * chunked sending takes effect when the request arrives. Test thread and server threads share the
 * scripts and the recorded requests, both guarded by one mutex in State.
 */
#include "support/HttpsTestServer.h"

#include "TestCertificateAuthority.h"

#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <httplib.h>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

// One answer in a path's script. handle() looks at cutAtAnnounced before chunked, so a cut reply
// is never sent in chunks.
struct ScriptedReply {
    QByteArray body;
    int status = 200;
    std::chrono::milliseconds delay{0};
    // Set: the reply announces this length, sends the body and closes the connection.
    std::optional<size_t> cutAtAnnounced{};
    bool chunked = false;
};

// Plus signs become spaces before the percent decoding; the other way round, an encoded plus would
// turn into a space too. "a+b%2Bc" gives "a b+c".
QString formDecode(const QByteArray& text) {
    QByteArray spaced = text;
    spaced.replace('+', ' ');
    return QUrl::fromPercentEncoding(spaced);
}

std::vector<std::pair<QString, QString>> decodeForm(const QByteArray& body) {
    std::vector<std::pair<QString, QString>> fields;
    // Splitting an empty array gives one empty piece, which would show up as a field without a
    // name.
    if (body.isEmpty())
        return fields;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        fields.emplace_back(formDecode(pair.left(equals)),
                            equals < 0 ? QString() : formDecode(pair.mid(equals + 1)));
    }
    return fields;
}

} // namespace

QStringList RecordedRequest::formNames() const {
    QStringList names;
    for (const auto& field : form)
        names << field.first;
    return names;
}

// Gives the first field of that name when it was sent more than once. A missing field and an empty
// one both give an empty string; formNames() tells them apart.
QString RecordedRequest::formValue(const QString& name) const {
    for (const auto& [fieldName, value] : form) {
        if (fieldName == name)
            return value;
    }
    return {};
}

// The mutex guards scripts and requests only. The other members are filled in before the server
// thread starts and are just read afterwards. The certificate folder lives as long as State, so
// the file caFile() names stays on disk while the server exists.
struct HttpsTestServer::State {
    QTemporaryDir certificateFolder;
    kestrum::tls::CertificatePaths certificates;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::map<QString, std::deque<ScriptedReply>> scripts;
    std::vector<RecordedRequest> requests;

    // Looks for the target with its query first, then for the bare path: "/op.php?a=1" before
    // "/op.php". A path with no script, or with an empty one, gets a 404 that names the path.
    ScriptedReply nextReply(const QString& target, const QString& path) {
        const std::lock_guard lock(mutex);
        auto script = scripts.find(target);
        if (script == scripts.end())
            script = scripts.find(path);
        if (script == scripts.end() || script->second.empty())
            return {.body = "no scripted reply for " + path.toUtf8(), .status = 404};
        ScriptedReply reply = script->second.front();
        // The last reply is never removed, so bodies A and B are answered as A, B, B and so on.
        if (script->second.size() > 1)
            script->second.pop_front();
        return reply;
    }

    // Runs on httplib's worker threads, possibly several at once, after the request body has been
    // read. The request is recorded before any reply is chosen, so a request whose answer is cut
    // or delayed still counts as received.
    void handle(const httplib::Request& request, httplib::Response& response) {
        RecordedRequest record;
        record.method = QString::fromStdString(request.method);
        record.path = QString::fromStdString(request.path);
        const auto queryStart = request.target.find('?');
        if (queryStart != std::string::npos)
            record.query = QString::fromStdString(request.target.substr(queryStart + 1));
        record.body = QByteArray::fromStdString(request.body);
        record.form = decodeForm(record.body);
        const QString path = record.path;
        const QString target = QString::fromStdString(request.target);
        {
            // The inner block releases the mutex before nextReply() locks it again; std::mutex is
            // not recursive, so holding it across that call would deadlock.
            const std::lock_guard lock(mutex);
            requests.push_back(std::move(record));
        }
        const ScriptedReply reply = nextReply(target, path);
        // Sleeps without the mutex, so the test can still read requests and other connections are
        // still served.
        if (reply.delay.count() > 0)
            std::this_thread::sleep_for(reply.delay);
        response.status = reply.status;
        if (reply.cutAtAnnounced) {
            // The headers promise more than comes: the connection closes mid-reply.
            const std::string sent = reply.body.toStdString();
            // The provider runs after this function has returned, so it holds its own copy of the
            // body. With 10 bytes of body and 64 announced, the first call sends 10 and the
            // second, at offset 10, returns false, which makes httplib give up the reply and close
            // the connection.
            response.set_content_provider(*reply.cutAtAnnounced, "application/octet-stream",
                                          [sent](size_t offset, size_t, httplib::DataSink& sink) {
                                              return offset < sent.size() &&
                                                     sink.write(sent.data() + offset,
                                                                sent.size() - offset);
                                          });
            return;
        }
        if (reply.chunked) {
            const std::string sent = reply.body.toStdString();
            response.set_chunked_content_provider(
                "application/octet-stream", [sent](size_t offset, httplib::DataSink& sink) {
                    // A body of 10000 bytes goes out as 4096, 4096 and 1808; the next call finds
                    // nothing left and ends the reply.
                    const size_t chunk = std::min<size_t>(4096, sent.size() - offset);
                    if (chunk == 0)
                        sink.done();
                    else
                        sink.write(sent.data() + offset, chunk);
                    return true;
                });
            return;
        }
        response.set_content(reply.body.toStdString(), "text/html; charset=utf-8");
    }
};

// Certificates, handlers and port must be ready before the thread starts. Each failure throws
// before that point, so no running thread is left behind. The handlers and the thread refer to
// State on the heap, which stays put until the destructor has joined the thread.
HttpsTestServer::HttpsTestServer(const std::vector<std::string>& certificateHosts)
    : m_state(std::make_unique<State>()) {
    State& state = *m_state;
    state.certificates = kestrum::tls::writeCertificates(
        state.certificateFolder.path().toStdString(), certificateHosts);
    state.server = std::make_unique<httplib::SSLServer>(
        state.certificates.serverCertificate.c_str(), state.certificates.serverKey.c_str());
    if (!state.server->is_valid())
        throw std::runtime_error("test server: TLS set-up failed");
    state.server->set_tcp_nodelay(true);
    state.server->set_payload_max_length(64 * 1024 * 1024);
    const auto handler = [&state](const httplib::Request& request, httplib::Response& response) {
        state.handle(request, response);
    };
    // The pattern matches every path, so requests without a script are recorded as well.
    state.server->Get(".*", handler);
    state.server->Post(".*", handler);
    // The system picks a free port, so servers of several tests can run side by side.
    state.port = state.server->bind_to_any_port("127.0.0.1");
    if (state.port <= 0)
        throw std::runtime_error("test server: cannot bind to 127.0.0.1");
    state.thread = std::thread([&state] { state.server->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so a quick test could never end.
    while (!state.server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// stop() ends the accept loop and join() waits for it; State must not go while the thread still
// uses it, and destroying an unjoined std::thread ends the process.
HttpsTestServer::~HttpsTestServer() {
    m_state->server->stop();
    m_state->thread.join();
}

QString HttpsTestServer::baseUrl() const {
    return QStringLiteral("https://127.0.0.1:%1/").arg(m_state->port);
}

int HttpsTestServer::port() const {
    return m_state->port;
}

QString HttpsTestServer::caFile() const {
    return QString::fromStdString(m_state->certificates.caCertificate);
}

// The key gets a leading slash to match the request target, so callers pass the path without one.
void HttpsTestServer::reply(const QString& path, const QByteArray& body, int status) {
    const std::lock_guard lock(m_state->mutex);
    m_state->scripts[u'/' + path] = {ScriptedReply{.body = body, .status = status}};
}

void HttpsTestServer::replyAfter(const QString& path, std::chrono::milliseconds delay,
                                 const QByteArray& body) {
    const std::lock_guard lock(m_state->mutex);
    m_state->scripts[u'/' + path] = {ScriptedReply{.body = body, .delay = delay}};
}

// With an empty body the provider stops at offset 0: the client gets headers announcing 64 bytes
// and then no body.
void HttpsTestServer::dropConnection(const QString& path) {
    replyCut(path, {}, 64);
}

void HttpsTestServer::replyCut(const QString& path, const QByteArray& body,
                               qint64 announcedLength) {
    const std::lock_guard lock(m_state->mutex);
    m_state->scripts[u'/' + path] = {
        ScriptedReply{.body = body, .cutAtAnnounced = static_cast<size_t>(announcedLength)}};
}

// An empty list leaves an empty script, which answers 404; for a path with a query it also hides
// the bare path's script.
void HttpsTestServer::replySequence(const QString& path, const std::vector<QByteArray>& bodies) {
    const std::lock_guard lock(m_state->mutex);
    auto& script = m_state->scripts[u'/' + path];
    script.clear();
    for (const QByteArray& body : bodies)
        script.push_back(ScriptedReply{.body = body});
}

void HttpsTestServer::replyChunked(const QString& path, const QByteArray& body) {
    const std::lock_guard lock(m_state->mutex);
    m_state->scripts[u'/' + path] = {ScriptedReply{.body = body, .chunked = true}};
}

// Returns a copy made under the lock, so the caller can walk it while more requests arrive.
std::vector<RecordedRequest> HttpsTestServer::requests() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

RecordedRequest HttpsTestServer::lastRequest() const {
    const std::lock_guard lock(m_state->mutex);
    if (m_state->requests.empty())
        throw std::runtime_error("test server: no request received");
    return m_state->requests.back();
}

// Scripts stay as they are, including how far a sequence has advanced.
void HttpsTestServer::clearRequests() {
    const std::lock_guard lock(m_state->mutex);
    m_state->requests.clear();
}
