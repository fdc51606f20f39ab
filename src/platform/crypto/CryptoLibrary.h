#pragma once

#include "platform/sys/LibraryAtFirstUse.h"

#include <QString>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/stack.h>
#include <openssl/x509.h>

// OpenSSL's libcrypto, opened when the program first hashes, checks a signature or makes an HTTPS
// request instead of when it starts: the sign-in window needs none of it, and linking it cost the
// start-up over a megabyte of memory. OpenSSL's own headers give every function's type, so a
// call through the table is checked by the compiler as a direct call would be.
class CryptoLibrary {
public:
    // The libcrypto functions this program calls, found in the opened library.
    struct Functions {
        // SHA-256 of the payment journal's links
        decltype(&EVP_MD_fetch) mdFetch = nullptr;
        decltype(&EVP_MD_free) mdFree = nullptr;
        decltype(&EVP_MD_CTX_new) mdContextNew = nullptr;
        decltype(&EVP_MD_CTX_free) mdContextFree = nullptr;
        decltype(&EVP_DigestInit_ex2) digestInit = nullptr;
        decltype(&EVP_DigestUpdate) digestUpdate = nullptr;
        decltype(&EVP_DigestFinal_ex) digestFinal = nullptr;
        // Ed25519 signatures of the program files
        decltype(&EVP_PKEY_new_raw_public_key) newRawPublicKey = nullptr;
        decltype(&EVP_PKEY_free) publicKeyFree = nullptr;
        decltype(&EVP_DigestVerifyInit) digestVerifyInit = nullptr;
        decltype(&EVP_DigestVerify) digestVerify = nullptr;
        // The certificates the service is trusted by
        decltype(&X509_STORE_new) storeNew = nullptr;
        decltype(&X509_STORE_free) storeFree = nullptr;
        decltype(&X509_STORE_up_ref) storeUpRef = nullptr;
        decltype(&X509_STORE_load_file) storeLoadFile = nullptr;
        decltype(&X509_STORE_add_cert) storeAddCertificate = nullptr;
        decltype(&X509_STORE_get0_objects) storeObjects = nullptr;
        decltype(&X509_OBJECT_get0_X509) objectCertificate = nullptr;
        decltype(&X509_free) certificateFree = nullptr;
        decltype(&X509_get_default_cert_file) defaultCertificateFile = nullptr;
        decltype(&PEM_read_bio_X509) readPemCertificate = nullptr;
        decltype(&BIO_new_mem_buf) bioFromMemory = nullptr;
        decltype(&BIO_free) bioFree = nullptr;
        decltype(&ERR_clear_error) clearErrors = nullptr;
        // What the sk_*_num and sk_*_value macros call
        decltype(&OPENSSL_sk_num) stackSize = nullptr;
        decltype(&OPENSSL_sk_value) stackValue = nullptr;
    };

    // The program's libcrypto, by the name the system's loader knows it by.
    static CryptoLibrary& standard();

    explicit CryptoLibrary(const QString& fileName);
    CryptoLibrary(const CryptoLibrary&) = delete;
    CryptoLibrary& operator=(const CryptoLibrary&) = delete;

    // Opens the library at the first call, from any thread. Returns why it cannot be used, the
    // same text at every later call, or an empty text once functions() may be called.
    const QString& load();
    const Functions& functions() const { return m_library.functions(); }

private:
    static QString find(QLibrary& library, Functions& found);

    LibraryAtFirstUse<Functions> m_library;
};
