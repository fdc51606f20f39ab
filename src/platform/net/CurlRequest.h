#pragma once

#include "platform/net/HttpResult.h"
#include "platform/net/TransportSettings.h"

#include <QByteArray>
#include <QString>
#include <chrono>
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
    // A reply that announces more than maxBytes fails before its body is read.
    void setSizeLimit(qint64 maxBytes);
    // Long transfers: instead of one time limit for the whole request, the transfer fails when
    // no byte arrives for stallLimit, or when it has taken totalLimit.
    void setStallLimit(std::chrono::seconds stallLimit, std::chrono::milliseconds totalLimit);
    HttpResult perform(BodySink sink);

    // The body length the reply announced, or -1 when it announced none.
    qint64 announcedLength() const;
    // The last perform() failed because the announced length passed the size limit.
    bool sizeLimitRefused() const { return m_sizeLimitRefused; }

private:
    void* m_handle;
    QByteArray m_url;
    QString m_caFile;
    QByteArray m_body;
    BodySink m_sink;
    bool m_sizeLimitRefused = false;
};
