#pragma once

#include "platform/crypto/CryptoLibrary.h"
#include "platform/sys/LibraryAtFirstUse.h"

#include <QString>
#include <openssl/ssl.h>

// OpenSSL's libssl, for the few calls on the TLS context libcurl hands over; opened with the
// first HTTPS request, after the libcrypto it is built on.
class TlsLibrary {
public:
    // The libssl functions this program calls, found in the opened library.
    struct Functions {
        decltype(&SSL_CTX_get_cert_store) contextCertificateStore = nullptr;
        decltype(&SSL_CTX_set1_cert_store) setContextCertificateStore = nullptr;
    };

    // The program's libssl, over the program's libcrypto.
    static TlsLibrary& standard();

    TlsLibrary(const QString& fileName, CryptoLibrary& crypto);
    TlsLibrary(const TlsLibrary&) = delete;
    TlsLibrary& operator=(const TlsLibrary&) = delete;

    // Opens libcrypto and then this library at the first call, from any thread. Returns why
    // either cannot be used, the same text at every later call, or an empty text once
    // functions() and crypto().functions() may be called.
    const QString& load();
    const Functions& functions() const { return m_library.functions(); }
    CryptoLibrary& crypto() const { return m_crypto; }

private:
    static QString find(QLibrary& library, Functions& found);

    CryptoLibrary& m_crypto;
    LibraryAtFirstUse<Functions> m_library;
};
