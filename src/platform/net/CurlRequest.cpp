#include "platform/net/CurlRequest.h"

#include "platform/crypto/TlsLibrary.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <curl/curl.h>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// The certificates the service is trusted by, or why they cannot be had.
struct TrustedRoots {
    X509_STORE* store = nullptr; // owned by the cache; a request takes its own reference
    QString problem;
};

// Reads every certificate of a PEM file into the store. An extra CA that cannot be read is an
// error of its own: quietly trusting the system's roots alone would fail later with a
// certificate error that names no file.
QString addCertificatesFrom(const CryptoLibrary::Functions& crypto, X509_STORE* store,
                            const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("無法讀取信任憑證檔 %1：%2").arg(path, file.errorString());
    const QByteArray pem = file.readAll();
    BIO* bio = crypto.bioFromMemory(pem.constData(), static_cast<int>(pem.size()));
    int added = 0;
    while (X509* certificate = crypto.readPemCertificate(bio, nullptr, nullptr, nullptr)) {
        added += crypto.storeAddCertificate(store, certificate);
        crypto.certificateFree(certificate);
    }
    crypto.bioFree(bio);
    crypto.clearErrors(); // the end of the file reads as an error
    return added > 0 ? QString() : QStringLiteral("信任憑證檔 %1 裡沒有可用的憑證").arg(path);
}

// The system's trusted roots plus the CAs of the extra file, parsed once per file version.
// Reading the whole root bundle for every request cost tens of milliseconds; a store is shared
// between connections by reference count. On Windows the roots come from the Windows
// certificate store through curl, so the cached store holds the extra CAs alone.
TrustedRoots trustedRoots(const CryptoLibrary::Functions& crypto, const QString& extraCaFile) {
    // Owns its store, so that the cache gives every store back when the program ends.
    struct CachedRoots {
        TrustedRoots roots;
        QDateTime modified;
        decltype(&X509_STORE_free) storeFree = nullptr;

        CachedRoots() = default;
        CachedRoots(const CachedRoots&) = delete;
        CachedRoots& operator=(const CachedRoots&) = delete;
        ~CachedRoots() {
            if (roots.store != nullptr)
                storeFree(roots.store);
        }
    };
    static std::mutex mutex;
    // A store is kept per library too: it is used and freed only by the library that made it.
    static std::map<std::pair<const CryptoLibrary::Functions*, QString>, CachedRoots> cache;
    const std::lock_guard lock(mutex);

    const QDateTime modified =
        extraCaFile.isEmpty() ? QDateTime() : QFileInfo(extraCaFile).lastModified();
    CachedRoots& cached = cache[{&crypto, extraCaFile}];
    if (cached.roots.store != nullptr && cached.modified == modified)
        return cached.roots;

    X509_STORE* store = crypto.storeNew();
    if (store == nullptr)
        return {nullptr, QStringLiteral("加密程式庫無法建立信任憑證")};
#ifndef Q_OS_WIN
    // The system bundle is read into memory; a directory lookup would search the disk again at
    // every verification.
    crypto.storeLoadFile(store, crypto.defaultCertificateFile());
#endif
    const QString problem =
        extraCaFile.isEmpty() ? QString() : addCertificatesFrom(crypto, store, extraCaFile);
    if (!problem.isEmpty()) {
        // Not cached: the clerk may fix the file (its rights, say) without changing its time.
        crypto.storeFree(store);
        return {nullptr, problem};
    }
    if (cached.roots.store != nullptr)
        crypto.storeFree(cached.roots.store);
    cached.roots = {store, {}};
    cached.storeFree = crypto.storeFree;
    cached.modified = modified;
    return cached.roots;
}

// What the TLS context callback is handed: the store, and the libraries to hand it over with.
struct RootsForContext {
    X509_STORE* store = nullptr;
    const TlsLibrary* tls = nullptr;
};

// The context is libcurl's and the calls are this program's: both come from the one libssl and
// libcrypto the process has loaded, since the program opens them by the names libcurl is linked
// with.
CURLcode installTrustedRoots(CURL*, void* sslContext, void* rootsForContext) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    const auto& roots = *static_cast<const RootsForContext*>(rootsForContext);
    const TlsLibrary::Functions& tls = roots.tls->functions();
#ifdef Q_OS_WIN
    // curl has filled the context with the Windows roots; the extra CAs join them. The stack's
    // sk_X509_OBJECT_* macros are OPENSSL_sk_* calls on the stack's untyped form.
    const CryptoLibrary::Functions& crypto = roots.tls->crypto().functions();
    X509_STORE* windowsRoots = tls.contextCertificateStore(context);
    const auto* extra = reinterpret_cast<const OPENSSL_STACK*>(crypto.storeObjects(roots.store));
    for (int i = 0; i < crypto.stackSize(extra); ++i) {
        const auto* object = static_cast<const X509_OBJECT*>(crypto.stackValue(extra, i));
        if (X509* certificate = crypto.objectCertificate(object))
            crypto.storeAddCertificate(windowsRoots, certificate);
    }
#else
    tls.setContextCertificateStore(context, roots.store);
#endif
    return CURLE_OK;
}

size_t receive(char* data, size_t size, size_t count, void* sink) {
    const size_t bytes = size * count;
    return (*static_cast<CurlRequest::BodySink*>(sink))(data, bytes) ? bytes : 0;
}

HttpResult failedBeforeSending(const QString& failure) {
    return {{}, failure, FailureStage::BeforeSending, 0};
}

// The request went out once libcurl wrote a request header; a failure after that point may
// have reached the service.
FailureStage stageOf(const CurlLibrary::Functions& curl, CURL* handle) {
    long requestSize = 0;
    curl.easyGetinfo(handle, CURLINFO_REQUEST_SIZE, &requestSize);
    return requestSize > 0 ? FailureStage::AfterSending : FailureStage::BeforeSending;
}

} // namespace

template <typename Value> void CurlRequest::setOption(CURLoption option, Value value) {
    if (m_handle)
        m_curl.easySetopt(m_handle, option, value);
}

CurlRequest::CurlRequest(const QByteArray& url, const TransportSettings& settings,
                         CurlLibrary& curl, TlsLibrary& tls)
    : m_curl(curl.functions())
    , m_tls(tls)
    , m_unusable(curl.load())
    , m_url(url)
    , m_caFile(settings.extraCaFile) {
    if (!m_unusable.isEmpty())
        return;
    m_handle = m_curl.easyInit();
    if (!m_handle) {
        m_unusable = QStringLiteral("連線程式庫無法建立請求");
        return;
    }
    setOption(CURLOPT_URL, m_url.constData());
    setOption(CURLOPT_PROTOCOLS_STR, "https");
    setOption(CURLOPT_SSL_VERIFYPEER, 1L);
    setOption(CURLOPT_SSL_VERIFYHOST, 2L);
    // Whatever the system's OpenSSL settings allow: a server offering less than TLS 1.2 gets no
    // payment.
    setOption(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    setOption(CURLOPT_FOLLOWLOCATION, 0L);
    setOption(CURLOPT_FORBID_REUSE, 1L);
    setOption(CURLOPT_FRESH_CONNECT, 1L);
    setOption(CURLOPT_NOSIGNAL, 1L);
    setOption(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
    setOption(CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    // The program reads no environment variables, and a proxy named there (https_proxy,
    // ALL_PROXY) must not see the service's traffic: an empty proxy switches curl's search off.
    setOption(CURLOPT_PROXY, "");
    setOption(CURLOPT_NOPROXY, "*");
    // Trust comes from the cached store alone; curl is told to read no bundle of its own.
    setOption(CURLOPT_CAINFO, nullptr);
    setOption(CURLOPT_CAPATH, nullptr);
#ifdef Q_OS_WIN
    // On the counter PC the service is trusted as a browser there trusts it.
    setOption(CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
#endif
    setOption(CURLOPT_SSL_CTX_FUNCTION, installTrustedRoots);
}

CurlRequest::~CurlRequest() {
    if (m_handle)
        m_curl.easyCleanup(m_handle);
}

void CurlRequest::setFormBody(const QByteArray& body) {
    m_body = body;
    setOption(CURLOPT_POST, 1L);
    setOption(CURLOPT_POSTFIELDS, m_body.constData());
    setOption(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
}

void CurlRequest::setSizeLimit(qint64 maxBytes) {
    setOption(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
}

void CurlRequest::setStallLimit(std::chrono::seconds stallLimit,
                                std::chrono::milliseconds totalLimit) {
    setOption(CURLOPT_LOW_SPEED_LIMIT, 1L);
    setOption(CURLOPT_LOW_SPEED_TIME, static_cast<long>(stallLimit.count()));
    setOption(CURLOPT_TIMEOUT_MS, static_cast<long>(totalLimit.count()));
}

qint64 CurlRequest::announcedLength() const {
    curl_off_t length = -1;
    if (m_handle)
        m_curl.easyGetinfo(m_handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return static_cast<qint64>(length);
}

HttpResult CurlRequest::perform(BodySink sink) {
    if (!m_unusable.isEmpty())
        return failedBeforeSending(m_unusable);
    // The certificates need OpenSSL, opened at the first request as libcurl is.
    if (const QString& problem = m_tls.load(); !problem.isEmpty())
        return failedBeforeSending(problem);
    const CryptoLibrary::Functions& crypto = m_tls.crypto().functions();
    const TrustedRoots roots = trustedRoots(crypto, m_caFile);
    if (!roots.problem.isEmpty())
        return failedBeforeSending(roots.problem);
    // Our own reference: the cache may replace the store while the request runs.
    crypto.storeUpRef(roots.store);
    const std::unique_ptr<X509_STORE, decltype(crypto.storeFree)> store(roots.store,
                                                                        crypto.storeFree);
    RootsForContext rootsForContext{roots.store, &m_tls};
    setOption(CURLOPT_SSL_CTX_DATA, &rootsForContext);
    m_sink = std::move(sink);
    char errorText[CURL_ERROR_SIZE] = {};
    setOption(CURLOPT_ERRORBUFFER, errorText);
    setOption(CURLOPT_WRITEFUNCTION, receive);
    setOption(CURLOPT_WRITEDATA, &m_sink);

    HttpResult result;
    const CURLcode code = m_curl.easyPerform(m_handle);
    m_sizeLimitRefused = code == CURLE_FILESIZE_EXCEEDED;
    m_curl.easyGetinfo(m_handle, CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        const char* text = errorText[0] != '\0' ? errorText : m_curl.easyStrerror(code);
        result.failure = QString::fromLocal8Bit(text);
        result.stage = stageOf(m_curl, m_handle);
    } else if (result.status >= 400) {
        result.failure = QStringLiteral("HTTP %1").arg(result.status);
        result.stage = FailureStage::AfterSending;
    }
    return result;
}
