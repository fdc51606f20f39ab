#include "platform/net/HttpsTransport.h"

#include "platform/net/CurlRequest.h"

#include <QFile>
#include <QSaveFile>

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

HttpResult HttpsTransport::download(const QByteArray& url, const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        HttpResult result;
        result.failure = file.errorString();
        result.stage = FailureStage::BeforeSending;
        return result;
    }
    CurlRequest request(url, m_settings);
    HttpResult result = request.perform([&file](const char* data, size_t size) {
        return file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
    });
    if (result.succeeded() && !file.commit()) {
        result.failure = file.errorString();
        result.stage = FailureStage::AfterSending;
    }
    return result;
}
