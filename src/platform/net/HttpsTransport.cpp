/*
 * Runs one blocking request per call through a fresh CurlRequest and turns its outcome into a
 * result. get() and postForm() collect the reply in memory, while download() streams it into a
 * QSaveFile. Both ways pass a sink that checks the size before keeping each piece and returns
 * false to abort; local flags record the reason, because libcurl then reports only a failed write.
 */
#include "platform/net/HttpsTransport.h"

#include "platform/net/CurlRequest.h"

#include <QSaveFile>
#include <algorithm>

HttpsTransport::HttpsTransport(TransportSettings settings)
    : m_settings(std::move(settings)) {}

namespace {

HttpResult readIntoMemory(CurlRequest& request) {
    QByteArray body;
    bool tooLong = false;
    HttpResult result = request.perform([&body, &tooLong](const char* data, size_t size) {
        tooLong = body.size() + static_cast<qsizetype>(size) > HttpsTransport::kReplyByteLimit;
        if (tooLong)
            return false;
        body.append(data, static_cast<qsizetype>(size));
        return true;
    });
    // An aborted transfer fails in libcurl too, so this test comes first and puts the real reason
    // in place of that text.
    if (tooLong) {
        result.failure =
            QStringLiteral("回覆超過 %1 位元組，不予處理").arg(HttpsTransport::kReplyByteLimit);
        result.stage = FailureStage::AfterSending;
    } else if (result.succeeded()) {
        result.body = std::move(body);
    }
    return result;
}

} // namespace

HttpResult HttpsTransport::get(const QByteArray& url) const {
    CurlRequest request(url, m_settings);
    return readIntoMemory(request);
}

HttpResult HttpsTransport::postForm(const QByteArray& url, const QByteArray& body) const {
    CurlRequest request(url, m_settings);
    request.setFormBody(body);
    return readIntoMemory(request);
}

DownloadResult HttpsTransport::download(const QByteArray& url, const QString& path,
                                        qint64 maxBytes) const {
    DownloadResult result;
    // Writes go to a temporary file; only commit() in the last branch moves it over path, so the
    // other outcomes leave a file already there untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {DownloadFault::NoFile, file.errorString(), 0};
    CurlRequest request(url, m_settings);
    request.setSizeLimit(maxBytes);
    // The cast drops fractions, so a total time-out of 500 ms would become 0, which switches
    // libcurl's stall check off; the lower bound makes it 1 second.
    request.setStallLimit(
        std::max(std::chrono::seconds(1),
                 std::chrono::duration_cast<std::chrono::seconds>(m_settings.totalTimeout)),
        kDownloadTimeLimit);
    bool tooLarge = false;
    bool writeFailed = false;
    const HttpResult http = request.perform([&](const char* data, size_t size) {
        const auto bytes = static_cast<qint64>(size);
        tooLarge = result.bytes + bytes > maxBytes;
        writeFailed = !tooLarge && file.write(data, bytes) != bytes;
        if (tooLarge || writeFailed)
            return false;
        result.bytes += bytes;
        return true;
    });
    const qint64 announced = request.announcedLength();
    // A 200 reply that announced 1000 bytes and broke before the first one counts as started,
    // hence Incomplete; an error status does not, even when it brings a page of text.
    const bool bodyStarted =
        http.status >= 200 && http.status < 300 && (result.bytes > 0 || announced > 0);
    if (tooLarge || request.sizeLimitRefused()) {
        result.fault = DownloadFault::TooLarge;
        result.failure = QStringLiteral("檔案大於 %1 位元組，不予下載").arg(maxBytes);
    } else if (writeFailed) {
        result.fault = DownloadFault::NoFile;
        result.failure = file.errorString();
    } else if (!http.succeeded() && !bodyStarted) {
        result.fault = DownloadFault::NoFile;
        result.failure = http.failure;
    } else if (!http.succeeded() || (announced >= 0 && result.bytes != announced)) {
        // A request that succeeded also lands here if the count differs from the announced length;
        // -1 means none was announced and skips that comparison.
        result.fault = DownloadFault::Incomplete;
        result.failure = announced >= 0
                             ? QStringLiteral("下載不完整：收到 %1 位元組，應有 %2 位元組")
                                   .arg(result.bytes)
                                   .arg(announced)
                             : QStringLiteral("下載中斷：收到 %1 位元組後 %2")
                                   .arg(result.bytes)
                                   .arg(http.failure);
    } else if (!file.commit()) {
        result.fault = DownloadFault::NoFile;
        result.failure = file.errorString();
    }
    return result;
}
