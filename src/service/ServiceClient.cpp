#include "service/ServiceClient.h"

#include "platform/ui/WaitCursor.h"
#include "service/SessionInfo.h"

ServiceClient::ServiceClient(const SessionInfo& session, TransportSettings transport)
    : m_session(session)
    , m_transport(std::move(transport)) {}

void ServiceClient::setTransportSettings(TransportSettings transport) {
    m_transport.setSettings(std::move(transport));
}

ServiceReply ServiceClient::ServicePost(const QString& path, const FormFields& fields,
                                        QChar separator) const {
    const WaitCursor waiting;
    return replyOf(m_transport.postForm((m_session.ServiceBaseUrl + path).toUtf8(),
                                        fields.encoded()),
                   separator);
}

ServiceReply ServiceClient::ServiceGet(const QString& pathWithQuery, QChar separator) const {
    const WaitCursor waiting;
    return replyOf(m_transport.get((m_session.ServiceBaseUrl + pathWithQuery).toUtf8()),
                   separator);
}

ServiceReply ServiceClient::replyOf(const HttpResult& result, QChar separator) const {
    if (!result.succeeded())
        return ServiceReply::fromFailure(result.failure, result.stage, separator);
    return ServiceReply::fromBody(result.body, separator);
}
