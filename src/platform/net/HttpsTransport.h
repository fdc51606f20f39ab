#pragma once

#include "platform/net/DownloadResult.h"
#include "platform/net/HttpResult.h"
#include "platform/net/TransportSettings.h"

#include <QByteArray>
#include <QString>
#include <chrono>

// Blocking HTTPS requests, each on a new connection that nothing outlives: no cookies, no
// connection reuse, no redirects. The caller's thread waits until the reply is complete, the
// transfer fails or the time-outs run out.
class HttpsTransport {
public:
    // The largest reply read into memory. Real replies stay below a few hundred kilobytes (a big
    // community's address list); anything longer is cut off as it arrives and refused.
    static constexpr qsizetype kReplyByteLimit = 4 * 1024 * 1024;
    // A download may take this long in all. Within it, the settings' total time-out bounds a
    // stall instead: a program file takes longer than a reply, but no byte for that long is a
    // dead transfer.
    static constexpr std::chrono::minutes kDownloadTimeLimit{30};

    explicit HttpsTransport(TransportSettings settings = {});

    const TransportSettings& settings() const { return m_settings; }
    void setSettings(TransportSettings settings) { m_settings = std::move(settings); }

    // get and postForm refuse a reply longer than kReplyByteLimit.
    HttpResult get(const QByteArray& url) const;
    // Posts an already encoded application/x-www-form-urlencoded body.
    HttpResult postForm(const QByteArray& url, const QByteArray& body) const;
    // Writes the reply body to path, replacing the file there only when the whole body arrived.
    // A body longer than maxBytes is refused; a failed download leaves no file behind.
    DownloadResult download(const QByteArray& url, const QString& path, qint64 maxBytes) const;

private:
    TransportSettings m_settings;
};
