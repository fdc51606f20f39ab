#include "platform/crypto/TlsLibrary.h"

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
    , m_library(fileName, QStringLiteral("無法使用加密程式庫 %1：%2")) {}

// libssl is opened only over a libcrypto that can be used.
const QString& TlsLibrary::load() {
    if (const QString& problem = m_crypto.load(); !problem.isEmpty())
        return problem;
    return m_library.load(find);
}

QString TlsLibrary::find(QLibrary& library, Functions& found) {
    QStringList missing;
    resolveLibraryFunction(library, "SSL_CTX_get_cert_store", found.contextCertificateStore,
                           missing);
    resolveLibraryFunction(library, "SSL_CTX_set1_cert_store", found.setContextCertificateStore,
                           missing);
    return missing.isEmpty() ? QString() : missingFunctions(missing);
}
