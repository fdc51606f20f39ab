/*
 * Sends the GET, POST and download requests and turns what the transport returns into the caller's
 * result. Each call raises the busy indicator, joins the session's base URL and the path as they
 * stand, and waits in the transport. GET and POST results pass through replyOf, while a download
 * hands back the transport's own result. The session is held by reference, so it must outlive the
 * client, and a base URL changed later counts from the next request.
 */
#include "service/ServiceClient.h"

#include "service/BusyIndicator.h"
#include "service/SessionInfo.h"

namespace {

// Busy from the request's start to its end, however it ends.
class BusyWhileRequesting {
public:
    explicit BusyWhileRequesting(BusyIndicator* busy)
        : m_busy(busy) {
        if (m_busy)
            m_busy->busyStarted();
    }
    ~BusyWhileRequesting() {
        if (m_busy)
            m_busy->busyEnded();
    }
    // A copy would call busyEnded a second time for one busyStarted.
    BusyWhileRequesting(const BusyWhileRequesting&) = delete;
    BusyWhileRequesting& operator=(const BusyWhileRequesting&) = delete;

private:
    BusyIndicator* m_busy;
};

} // namespace

ServiceClient::ServiceClient(const SessionInfo& session, TransportSettings transport,
                             BusyIndicator* busy)
    : m_session(session)
    , m_transport(std::move(transport))
    , m_busy(busy) {}

void ServiceClient::setTransportSettings(TransportSettings transport) {
    m_transport.setSettings(std::move(transport));
}

ServiceReply ServiceClient::ServicePost(const QString& path, const FormFields& fields,
                                        QChar separator) const {
    // Named so that it lasts until the reply is built; an unnamed temporary would end busy before
    // the request starts.
    const BusyWhileRequesting waiting(m_busy);
    return replyOf(
        m_transport.postForm((m_session.ServiceBaseUrl + path).toUtf8(), fields.encoded()),
        separator);
}

ServiceReply ServiceClient::ServiceGet(const QString& pathWithQuery, QChar separator) const {
    const BusyWhileRequesting waiting(m_busy);
    return replyOf(m_transport.get((m_session.ServiceBaseUrl + pathWithQuery).toUtf8()), separator);
}

DownloadResult ServiceClient::download(const QString& pathWithQuery, const QString& filePath,
                                       qint64 maxBytes) const {
    const BusyWhileRequesting waiting(m_busy);
    return m_transport.download((m_session.ServiceBaseUrl + pathWithQuery).toUtf8(), filePath,
                                maxBytes);
}

ServiceReply ServiceClient::replyOf(const HttpResult& result, QChar separator) const {
    if (!result.succeeded())
        return ServiceReply::fromFailure(result.failure, result.stage, separator);
    return ServiceReply::fromBody(result.body, separator);
}
