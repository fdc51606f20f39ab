#pragma once

#include "platform/net/HttpsTransport.h"
#include "service/FormFields.h"
#include "service/ServiceReply.h"

class BusyIndicator;
struct SessionInfo;

// The two ways of calling the web service. Each request opens its own connection to
// SessionInfo::ServiceBaseUrl + path, blocks the window thread until it ends, showing busy the
// while when given an indicator, and never raises: a failure comes back as a refusal reply.
class ServiceClient {
public:
    explicit ServiceClient(const SessionInfo& session, TransportSettings transport = {},
                           BusyIndicator* busy = nullptr);

    void setTransportSettings(TransportSettings transport);

    ServiceReply ServicePost(const QString& path, const FormFields& fields, QChar separator) const;
    // The caller builds the query into pathWithQuery; its values go as they are.
    ServiceReply ServiceGet(const QString& pathWithQuery, QChar separator) const;
    // Downloads ServiceBaseUrl + pathWithQuery into filePath (see HttpsTransport::download).
    DownloadResult download(const QString& pathWithQuery, const QString& filePath,
                            qint64 maxBytes) const;

private:
    ServiceReply replyOf(const HttpResult& result, QChar separator) const;

    const SessionInfo& m_session;
    HttpsTransport m_transport;
    BusyIndicator* m_busy;
};
