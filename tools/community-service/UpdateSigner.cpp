/*
 * Keeps one Ed25519 key pair in a PEM file and signs byte strings with it. The constructor reads
 * the file when it exists and makes it otherwise, then either throws or leaves an Ed25519 pair
 * behind m_key. The other methods rely on that and use the pair without testing it again.
 */
#include "UpdateSigner.h"

#include <QByteArray>
#include <QFile>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <stdexcept>

struct UpdateSigner::Key {
    EVP_PKEY* pair = nullptr;
};

namespace {

// Null stands for a file that cannot be opened as well as for one that does not parse; the
// constructor turns both into the same exception. The caller owns the returned key.
EVP_PKEY* readKey(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray pem = file.readAll();
    // The BIO reads from pem's own buffer without a copy, so pem must live until BIO_free.
    BIO* bio = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

EVP_PKEY* makeKey(const QString& path) {
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    const bool made = context != nullptr && EVP_PKEY_keygen_init(context) == 1 &&
                      EVP_PKEY_keygen(context, &key) == 1;
    EVP_PKEY_CTX_free(context);
    if (!made)
        throw std::runtime_error("cannot make the update signing key");
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    // data points into the BIO's memory, so the BIO is freed only after the file has been written.
    const long size = BIO_get_mem_data(bio, &data);
    QFile file(path);
    // The permissions are narrowed once the file is open and before the first key byte goes in; a
    // short write counts as a failure.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(data, size) == size;
    BIO_free(bio);
    if (!written) {
        EVP_PKEY_free(key);
        throw std::runtime_error("cannot write the update signing key " + path.toStdString());
    }
    return key;
}

} // namespace

UpdateSigner::UpdateSigner(const std::string& keyPath)
    : m_key(new Key) {
    const QString path = QString::fromStdString(keyPath);
    // A file that exists but cannot be read is not replaced by a new key: readKey gives null and
    // the constructor throws.
    m_key->pair = QFile::exists(path) ? readKey(path) : makeKey(path);
    if (m_key->pair == nullptr || EVP_PKEY_get_id(m_key->pair) != EVP_PKEY_ED25519) {
        // The destructor does not run when a constructor throws, so both parts are released here.
        // EVP_PKEY_free accepts null.
        EVP_PKEY_free(m_key->pair);
        delete m_key;
        throw std::runtime_error(keyPath + " holds no Ed25519 private key");
    }
}

UpdateSigner::~UpdateSigner() {
    EVP_PKEY_free(m_key->pair);
    delete m_key;
}

std::string UpdateSigner::publicKeyBase64() const {
    unsigned char key[32];
    size_t size = sizeof key;
    EVP_PKEY_get_raw_public_key(m_key->pair, key, &size);
    return QByteArray(reinterpret_cast<const char*>(key), static_cast<qsizetype>(size))
        .toBase64()
        .toStdString();
}

std::string UpdateSigner::sign(const std::string& content) const {
    std::string signature(64, '\0');
    size_t size = signature.size();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Ed25519 takes no separate digest, hence the null arguments, and signs the whole message in
    // one call.
    const bool signedWhole =
        context != nullptr &&
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key->pair) == 1 &&
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(content.data()), content.size()) == 1;
    EVP_MD_CTX_free(context);
    if (!signedWhole)
        throw std::runtime_error("cannot sign an update file");
    return signature;
}
