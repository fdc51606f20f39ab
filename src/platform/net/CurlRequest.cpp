#include "platform/net/CurlRequest.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <curl/curl.h>
#include <map>
#include <memory>
#include <mutex>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The certificates the service is trusted by, or why they cannot be had.
struct TrustedRoots {
    X509_STORE* store = nullptr; // owned by the cache; a request takes its own reference
    QString problem;
};

// Reads every certificate of a PEM file into the store. An extra CA that cannot be read is an
// error of its own: quietly trusting the system's roots alone would fail later with a
// certificate error that names no file.
QString addCertificatesFrom(X509_STORE* store, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("無法讀取信任憑證檔 %1：%2").arg(path, file.errorString());
    const QByteArray pem = file.readAll();
    BIO* bio = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
    int added = 0;
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        added += X509_STORE_add_cert(store, certificate);
        X509_free(certificate);
    }
    BIO_free(bio);
    ERR_clear_error(); // the end of the file reads as an error
    return added > 0 ? QString() : QStringLiteral("信任憑證檔 %1 裡沒有可用的憑證").arg(path);
}

// The system's trusted roots plus the CAs of the extra file, parsed once per file version.
// Reading the whole root bundle for every request cost tens of milliseconds; a store is shared
// between connections by reference count. On Windows libcurl reads the Windows certificate store
// and the extra file itself, so the cached store holds the extra CAs alone, parsed only to tell
// the clerk about a file that holds none.
TrustedRoots trustedRoots(const QString& extraCaFile) {
    // Owns its store, so that the cache gives every store back when the program ends.
    struct CachedRoots {
        TrustedRoots roots;
        QDateTime modified;

        CachedRoots() = default;
        CachedRoots(const CachedRoots&) = delete;
        CachedRoots& operator=(const CachedRoots&) = delete;
        ~CachedRoots() { X509_STORE_free(roots.store); }
    };
    static std::mutex mutex;
    static std::map<QString, CachedRoots> cache;
    const std::lock_guard lock(mutex);

    const QDateTime modified =
        extraCaFile.isEmpty() ? QDateTime() : QFileInfo(extraCaFile).lastModified();
    CachedRoots& cached = cache[extraCaFile];
    if (cached.roots.store != nullptr && cached.modified == modified)
        return cached.roots;

    X509_STORE* store = X509_STORE_new();
#ifndef Q_OS_WIN
    // The system bundle is read into memory; a directory lookup would search the disk again at
    // every verification.
    X509_STORE_load_file(store, X509_get_default_cert_file());
#endif
    const QString problem =
        extraCaFile.isEmpty() ? QString() : addCertificatesFrom(store, extraCaFile);
    if (!problem.isEmpty()) {
        // Not cached: the clerk may fix the file (its rights, say) without changing its time.
        X509_STORE_free(store);
        return {nullptr, problem};
    }
    X509_STORE_free(cached.roots.store);
    cached.roots = {store, {}};
    cached.modified = modified;
    return cached.roots;
}

#ifndef Q_OS_WIN
// libcurl's TLS context and this program's store come from the one libssl and libcrypto both
// are linked with.
CURLcode installTrustedRoots(CURL*, void* sslContext, void* roots) {
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), static_cast<X509_STORE*>(roots));
    return CURLE_OK;
}
#endif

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
    , m_caFile(settings.extraCaFile) {
    initialiseCurlOnce();
    m_handle = curl_easy_init();
    CURL* handle = static_cast<CURL*>(m_handle);
    curl_easy_setopt(handle, CURLOPT_URL, m_url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Whatever the system's OpenSSL settings allow: a server offering less than TLS 1.2 gets no
    // payment.
    curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    // The program reads no environment variables, and a proxy named there (https_proxy,
    // ALL_PROXY) must not see the service's traffic: an empty proxy switches curl's search off.
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
    // Trust comes from the roots given below alone; curl is told to read no bundle of its own.
    curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
#ifdef Q_OS_WIN
    // On the counter PC the service is trusted as a browser there trusts it, through libcurl's own
    // reading of the Windows store; the extra CA file is added to it in perform().
    curl_easy_setopt(handle, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
#else
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, installTrustedRoots);
#endif
}

CurlRequest::~CurlRequest() {
    curl_easy_cleanup(static_cast<CURL*>(m_handle));
}

void CurlRequest::setFormBody(const QByteArray& body) {
    m_body = body;
    CURL* handle = static_cast<CURL*>(m_handle);
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, m_body.constData());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
}

void CurlRequest::setSizeLimit(qint64 maxBytes) {
    curl_easy_setopt(static_cast<CURL*>(m_handle), CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(maxBytes));
}

void CurlRequest::setStallLimit(std::chrono::seconds stallLimit,
                                std::chrono::milliseconds totalLimit) {
    CURL* handle = static_cast<CURL*>(m_handle);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stallLimit.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(totalLimit.count()));
}

qint64 CurlRequest::announcedLength() const {
    curl_off_t length = -1;
    curl_easy_getinfo(static_cast<CURL*>(m_handle), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return static_cast<qint64>(length);
}

HttpResult CurlRequest::perform(BodySink sink) {
    CURL* handle = static_cast<CURL*>(m_handle);
    HttpResult result;
    const TrustedRoots roots = trustedRoots(m_caFile);
    if (!roots.problem.isEmpty()) {
        result.failure = roots.problem;
        result.stage = FailureStage::BeforeSending;
        return result;
    }
#ifdef Q_OS_WIN
    // OpenSSL reads a file name in UTF-8 on Windows.
    const QByteArray caFile = m_caFile.toUtf8();
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
#else
    // Our own reference: the cache may replace the store while the request runs.
    X509_STORE_up_ref(roots.store);
    const std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(roots.store,
                                                                        X509_STORE_free);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, roots.store);
#endif
    m_sink = std::move(sink);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &m_sink);

    const CURLcode code = curl_easy_perform(handle);
    m_sizeLimitRefused = code == CURLE_FILESIZE_EXCEEDED;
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
