#include "platform/crypto/CryptoLibrary.h"

#include <openssl/opensslv.h>

CryptoLibrary& CryptoLibrary::standard() {
    // libcurl, opened for the first request, loads the same file by the same name: the loader
    // keeps one copy, so the TLS context curl hands over and the certificate store this program
    // builds for it belong to one OpenSSL.
#ifdef Q_OS_WIN
    static CryptoLibrary library(QStringLiteral("libcrypto-3-x64.dll"));
#else
    static CryptoLibrary library(QStringLiteral("libcrypto.so.3"));
#endif
    return library;
}

CryptoLibrary::CryptoLibrary(const QString& fileName)
    : m_library(fileName, QStringLiteral("無法使用加密程式庫 %1：%2")) {}

const QString& CryptoLibrary::load() {
    return m_library.load(find);
}

QString CryptoLibrary::find(QLibrary& library, Functions& found) {
    decltype(&OpenSSL_version_num) versionNumber = nullptr;
    QStringList missing;
    resolveLibraryFunction(library, "OpenSSL_version_num", versionNumber, missing);
    if (!missing.isEmpty())
        return QStringLiteral("它不是 OpenSSL");
    // The functions' types come from this program's headers: another generation of the library
    // may take other arguments under the same names.
    const unsigned long major = versionNumber() >> 28;
    if (major != OPENSSL_VERSION_MAJOR)
        return QStringLiteral("它是 OpenSSL %1，本程式需要 OpenSSL %2")
            .arg(major)
            .arg(OPENSSL_VERSION_MAJOR);

    const auto resolve = [&](const char* name, auto& function) {
        resolveLibraryFunction(library, name, function, missing);
    };
    resolve("EVP_MD_fetch", found.mdFetch);
    resolve("EVP_MD_free", found.mdFree);
    resolve("EVP_MD_CTX_new", found.mdContextNew);
    resolve("EVP_MD_CTX_free", found.mdContextFree);
    resolve("EVP_DigestInit_ex2", found.digestInit);
    resolve("EVP_DigestUpdate", found.digestUpdate);
    resolve("EVP_DigestFinal_ex", found.digestFinal);
    resolve("EVP_PKEY_new_raw_public_key", found.newRawPublicKey);
    resolve("EVP_PKEY_free", found.publicKeyFree);
    resolve("EVP_DigestVerifyInit", found.digestVerifyInit);
    resolve("EVP_DigestVerify", found.digestVerify);
    resolve("X509_STORE_new", found.storeNew);
    resolve("X509_STORE_free", found.storeFree);
    resolve("X509_STORE_up_ref", found.storeUpRef);
    resolve("X509_STORE_load_file", found.storeLoadFile);
    resolve("X509_STORE_add_cert", found.storeAddCertificate);
    resolve("X509_STORE_get0_objects", found.storeObjects);
    resolve("X509_OBJECT_get0_X509", found.objectCertificate);
    resolve("X509_free", found.certificateFree);
    resolve("X509_get_default_cert_file", found.defaultCertificateFile);
    resolve("PEM_read_bio_X509", found.readPemCertificate);
    resolve("BIO_new_mem_buf", found.bioFromMemory);
    resolve("BIO_free", found.bioFree);
    resolve("ERR_clear_error", found.clearErrors);
    resolve("OPENSSL_sk_num", found.stackSize);
    resolve("OPENSSL_sk_value", found.stackValue);
    return missing.isEmpty() ? QString() : missingFunctions(missing);
}
