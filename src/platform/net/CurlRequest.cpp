#include "platform/net/CurlRequest.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QString>

#include <cstdio>
#include <mutex>

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Adds the CAs of one PEM file to those the TLS library already trusts, so a private or demo
// service can be verified without giving up the system's roots.
CURLcode addExtraCertificates(CURL*, void* sslContext, void* caFile) {
    FILE* file = std::fopen(static_cast<const char*>(caFile), "rb");
    if (file == nullptr)
        return CURLE_SSL_CACERT_BADFILE;
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    int added = 0;
    while (X509* certificate = PEM_read_X509(file, nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, certificate) == 1)
            ++added;
        X509_free(certificate);
    }
    std::fclose(file);
    return added > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

size_t receive(char* data, size_t size, size_t count, void* sink) {
    const size_t bytes = size * count;
    return (*static_cast<CurlRequest::BodySink*>(sink))(data, bytes) ? bytes : 0;
}

// The request went out once libcurl wrote a request header; a failure after that point may
// have reached the service.
FailureStage stageOf(CURL* handle) {
    long requestSize = 0;
    curl_easy_getinfo(handle, CURLINFO_REQUEST_SIZE, &requestSize);
    return requestSize > 0 ? FailureStage::AfterSending : FailureStage::BeforeSending;
}

} // namespace

CurlRequest::CurlRequest(const QByteArray& url, const TransportSettings& settings)
    : m_url(url)
    , m_caFile(settings.extraCaFile.toLocal8Bit()) {
    initialiseCurlOnce();
    m_handle = curl_easy_init();
    CURL* handle = static_cast<CURL*>(m_handle);
    curl_easy_setopt(handle, CURLOPT_URL, m_url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    if (!m_caFile.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, addExtraCertificates);
        curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, m_caFile.data());
    }
}

CurlRequest::~CurlRequest() { curl_easy_cleanup(static_cast<CURL*>(m_handle)); }

void CurlRequest::setFormBody(const QByteArray& body) {
    m_body = body;
    CURL* handle = static_cast<CURL*>(m_handle);
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, m_body.constData());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
}

HttpResult CurlRequest::perform(BodySink sink) {
    CURL* handle = static_cast<CURL*>(m_handle);
    m_sink = std::move(sink);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &m_sink);

    HttpResult result;
    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        const char* text = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        result.failure = QString::fromLocal8Bit(text);
        result.stage = stageOf(handle);
    } else if (result.status >= 400) {
        result.failure = QStringLiteral("HTTP %1").arg(result.status);
        result.stage = FailureStage::AfterSending;
    }
    return result;
}
