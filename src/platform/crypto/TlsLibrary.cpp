#include "platform/crypto/TlsLibrary.h"

#include "platform/sys/LibraryFunction.h"

#include <QStringList>

TlsLibrary& TlsLibrary::standard() {
    // The same file libcurl loads for its TLS: one copy in the process, whose contexts these
    // functions may be given.
#ifdef Q_OS_WIN
    static TlsLibrary library(QStringLiteral("libssl-3-x64.dll"), CryptoLibrary::standard());
#else
    static TlsLibrary library(QStringLiteral("libssl.so.3"), CryptoLibrary::standard());
#endif
    return library;
}

TlsLibrary::TlsLibrary(const QString& fileName, CryptoLibrary& crypto)
    : m_crypto(crypto)
    , m_library(fileName) {}

const QString& TlsLibrary::load() {
    std::call_once(m_loaded, [this] { m_problem = open(); });
    return m_problem;
}

QString TlsLibrary::open() {
    if (const QString& problem = m_crypto.load(); !problem.isEmpty())
        return problem;
    const QString cannotUse = QStringLiteral("無法使用加密程式庫 %1：%2");
    if (!m_library.load())
        return cannotUse.arg(m_library.fileName(), m_library.errorString());
    Functions found;
    QStringList missing;
    resolveLibraryFunction(m_library, "SSL_CTX_get_cert_store", found.contextCertificateStore,
                           missing);
    resolveLibraryFunction(m_library, "SSL_CTX_set1_cert_store", found.setContextCertificateStore,
                           missing);
    if (!missing.isEmpty())
        return cannotUse.arg(m_library.fileName(),
                             QStringLiteral("缺少 %1").arg(missing.join(QStringLiteral("、"))));
    m_functions = found;
    return {};
}
