/*
 * Runs an HTTPS server on the loopback address and turns its requests into calls on the
 * dispatcher. The constructor loads the certificate and installs the handlers, start binds the
 * port and launches the listening thread, and stop ends and joins it. The same handler serves GET
 * and POST for any path, so unknown operations are the dispatcher's business too. The before-reply
 * hook is shared between threads and guarded by a mutex.
 */
#include "CommunityServer.h"

#include "OperationReply.h"
#include "ServiceDispatcher.h"

#include <chrono>
#include <httplib.h>
#include <stdexcept>

namespace {

void answer(httplib::Response& response, const OperationReply& reply) {
    response.status = reply.httpStatus();
    response.set_content(reply.body(), reply.contentType().c_str());
}

} // namespace

CommunityServer::CommunityServer(ServiceDispatcher& dispatcher, const std::string& certificatePath,
                                 const std::string& keyPath)
    : m_dispatcher(dispatcher)
    , m_server(std::make_unique<httplib::SSLServer>(certificatePath.c_str(), keyPath.c_str())) {
    // The library's constructor does not throw on a bad certificate or key; it only leaves the
    // server invalid.
    if (!m_server->is_valid()) {
        throw std::runtime_error("cannot load the server certificate " + certificatePath);
    }
    // Without it every small reply waits ~40 ms for the peer's delayed acknowledgement.
    m_server->set_tcp_nodelay(true);
    // Big enough that an oversized field reaches the decoder and is refused with a message.
    m_server->set_payload_max_length(largestRequestBody);
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        // Drops the leading slash, because operations are registered without one.
        const std::string path = request.path.empty() ? "" : request.path.substr(1);
        // The fields are cut from the raw target, still percent-encoded; a GET without a question
        // mark yields an empty string.
        const std::size_t question = request.target.find('?');
        const std::string fields =
            request.method == "GET"
                ? (question == std::string::npos ? std::string()
                                                 : request.target.substr(question + 1))
                : request.body;
        const OperationReply reply = m_dispatcher.dispatch(
            request.method, path, fields, request.get_header_value("Content-Type"));
        {
            // The lock is held while the hook runs, so hooks run one at a time, and a hook must
            // not call setBeforeReply or it would block on its own lock.
            const std::lock_guard lock(m_beforeReplyMutex);
            if (m_beforeReply)
                m_beforeReply(path);
        }
        answer(response, reply);
    };
    m_server->Get(".*", handle);
    m_server->Post(".*", handle);
    // Requests the library turns away itself (too large, malformed) still get a reply body.
    m_server->set_error_handler([this](const httplib::Request& request,
                                       httplib::Response& response) {
        if (response.status == 413) {
            answer(response,
                   m_dispatcher.oversized(request.path.empty() ? "" : request.path.substr(1)));
        } else if (response.body.empty()) {
            // Reached only when the body is empty, so error replies already written by the
            // dispatcher keep their own text.
            response.set_content(OperationReply::failure(
                                     response.status, "要求無法處理（HTTP " +
                                                          std::to_string(response.status) + "）。")
                                     .body(),
                                 "text/plain; charset=utf-8");
        }
    });
}

// Destroying a std::thread that is still joinable would end the program, so the thread is joined
// here.
CommunityServer::~CommunityServer() {
    stop();
}

int CommunityServer::start(int port) {
    // Binding happens on the caller's thread, so a port in use is reported by an exception from
    // start. Failure shows as -1 in both branches.
    m_port = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                       : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port <= 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1 port " + std::to_string(port));
    }
    // The listen call blocks until the server stops. The flag then lets stop give up waiting for a
    // server that ended before it was seen running.
    m_thread = std::thread([this] {
        m_server->listen_after_bind();
        m_listenEnded = true;
    });
    return m_port;
}

// Does nothing if the server was never started or has already been stopped, so it can be called
// again.
void CommunityServer::stop() {
    if (m_thread.joinable()) {
        // A stop before the accept loop runs would be lost and the join would wait forever.
        while (!m_server->is_running() && !m_listenEnded) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_server->stop();
        m_thread.join();
    }
}

void CommunityServer::setBeforeReply(std::function<void(const std::string& path)> beforeReply) {
    const std::lock_guard lock(m_beforeReplyMutex);
    m_beforeReply = std::move(beforeReply);
}

// Only useful after start has returned, since the port is 0 until then.
std::string CommunityServer::baseUrl() const {
    return "https://127.0.0.1:" + std::to_string(m_port) + "/";
}
