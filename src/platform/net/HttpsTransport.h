#pragma once

#include "platform/net/HttpResult.h"
#include "platform/net/TransportSettings.h"

#include <QByteArray>
#include <QString>

// Blocking HTTPS requests, each on a new connection that nothing outlives: no cookies, no
// connection reuse, no redirects. The caller's thread waits until the reply is complete, the
// transfer fails or the time-outs run out.
class HttpsTransport {
public:
    // The largest reply read into memory. Real replies stay below a few hundred kilobytes (a big
    // community's address list); anything longer is cut off as it arrives and refused.
    static constexpr qsizetype kReplyByteLimit = 4 * 1024 * 1024;

    explicit HttpsTransport(TransportSettings settings = {});

    const TransportSettings& settings() const { return m_settings; }
    void setSettings(TransportSettings settings) { m_settings = std::move(settings); }

    // get and postForm refuse a reply longer than kReplyByteLimit.
    HttpResult get(const QByteArray& url) const;
    // Posts an already encoded application/x-www-form-urlencoded body.
    HttpResult postForm(const QByteArray& url, const QByteArray& body) const;
    // Writes the reply body to path; a failed download leaves no file behind.
    HttpResult download(const QByteArray& url, const QString& path) const;

private:
    TransportSettings m_settings;
};
