#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class ServiceDispatcher;
namespace httplib {
class SSLServer;
}

// The HTTPS front of the service on 127.0.0.1 only. Requests are handed to the dispatcher.
class CommunityServer {
public:
    CommunityServer(ServiceDispatcher& dispatcher, const std::string& certificatePath,
                    const std::string& keyPath);
    ~CommunityServer();
    CommunityServer(const CommunityServer&) = delete;
    CommunityServer& operator=(const CommunityServer&) = delete;

    // Binds the port (0: any free port) and serves on a thread of its own; returns the port.
    int start(int port);
    void stop();
    // "https://127.0.0.1:PORT/", the base URL the counter calls.
    std::string baseUrl() const;
    // Called with the operation's path after its work is done and before its reply is sent, on
    // the server's thread: a test ends the counter there, as a network that loses the reply.
    void setBeforeReply(std::function<void(const std::string& path)> beforeReply);

private:
    static constexpr std::size_t largestRequestBody = 2 * 1024 * 1024;

    ServiceDispatcher& m_dispatcher;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<bool> m_listenEnded = false;
    std::mutex m_beforeReplyMutex;
    std::function<void(const std::string& path)> m_beforeReply;
};
