#pragma once

#include "platform/net/HttpResult.h"
#include "platform/net/TransportSettings.h"

#include <QByteArray>
#include <QString>
#include <functional>

// One libcurl easy handle for one request, configured with certificate and host-name
// verification on. The sink receives the reply body as it arrives and returns false to abort.
class CurlRequest {
public:
    using BodySink = std::function<bool(const char* data, size_t size)>;

    CurlRequest(const QByteArray& url, const TransportSettings& settings);
    ~CurlRequest();
    CurlRequest(const CurlRequest&) = delete;
    CurlRequest& operator=(const CurlRequest&) = delete;

    void setFormBody(const QByteArray& body);
    HttpResult perform(BodySink sink);

private:
    void* m_handle;
    QByteArray m_url;
    QString m_caFile;
    QByteArray m_body;
    BodySink m_sink;
};
