#include "platform/net/CurlRequest.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The system's trusted roots plus the CAs of the extra file, parsed once per file version.
// Reading the whole root bundle for every request cost tens of milliseconds; a store is shared
// between connections by reference count.
X509_STORE* trustStore(const std::string& extraCaFile) {
    struct CachedStore {
        X509_STORE* store = nullptr;
        QDateTime modified;
    };
    static std::mutex mutex;
    static std::map<std::string, CachedStore> cache;
    const std::lock_guard lock(mutex);

    const QDateTime modified =
        extraCaFile.empty() ? QDateTime() : QFileInfo(QString::fromStdString(extraCaFile)).lastModified();
    CachedStore& cached = cache[extraCaFile];
    if (cached.store != nullptr && cached.modified == modified)
        return cached.store;

    // The system bundle is read into memory; a directory lookup would search the disk again at
    // every verification.
    X509_STORE* store = X509_STORE_new();
    X509_STORE_load_file(store, X509_get_default_cert_file());
    if (!extraCaFile.empty()) {
        if (FILE* file = std::fopen(extraCaFile.c_str(), "rb")) {
            while (X509* certificate = PEM_read_X509(file, nullptr, nullptr, nullptr)) {
                X509_STORE_add_cert(store, certificate);
                X509_free(certificate);
            }
            std::fclose(file);
        }
    }
    X509_STORE_free(cached.store);
    cached = {store, modified};
    return store;
}

CURLcode installTrustStore(CURL*, void* sslContext, void* extraCaFile) {
    X509_STORE* store = trustStore(*static_cast<const std::string*>(extraCaFile));
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), store);
    return CURLE_OK;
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
    , m_caFile(settings.extraCaFile.toLocal8Bit().toStdString()) {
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
    // Trust comes from the cached store alone; curl is told to read no bundle of its own.
    curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, installTrustStore);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, &m_caFile);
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
