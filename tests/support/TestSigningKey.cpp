/*
 * Makes a fresh Ed25519 key pair with OpenSSL for each object and signs test data with it. The
 * private key stays in memory, and callers get the public key and signatures, so a signature
 * verifies only against the key of the same object.
 */
#include "support/TestSigningKey.h"

#include <openssl/evp.h>
#include <stdexcept>

struct TestSigningKey::Key {
    EVP_PKEY* pair = nullptr;
};

TestSigningKey::TestSigningKey()
    : m_key(std::make_unique<Key>()) {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    // The checks stop at the first failure; the context is freed before the throw so that it does
    // not leak.
    const bool made = context != nullptr && EVP_PKEY_keygen_init(context) == 1 &&
                      EVP_PKEY_keygen(context, &m_key->pair) == 1;
    EVP_PKEY_CTX_free(context);
    if (!made)
        throw std::runtime_error("test signing key: key generation failed");
}

TestSigningKey::~TestSigningKey() {
    EVP_PKEY_free(m_key->pair);
}

QString TestSigningKey::publicKeyBase64() const {
    QByteArray key(32, '\0');
    // OpenSSL reads size as the room in the buffer and writes back the length used, hence the
    // check for 32 afterwards.
    size_t size = static_cast<size_t>(key.size());
    if (EVP_PKEY_get_raw_public_key(m_key->pair, reinterpret_cast<unsigned char*>(key.data()),
                                    &size) != 1 ||
        size != 32)
        throw std::runtime_error("test signing key: no public key");
    return QString::fromLatin1(key.toBase64());
}

// Ed25519 takes no separate digest, so the digest argument is null and the data is signed in one
// call. A signature is 64 bytes whatever the length of the data.
QByteArray TestSigningKey::sign(const QByteArray& data) const {
    QByteArray signature(64, '\0');
    size_t size = static_cast<size_t>(signature.size());
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool signedWhole =
        context != nullptr &&
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key->pair) == 1 &&
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<size_t>(data.size())) == 1;
    EVP_MD_CTX_free(context);
    if (!signedWhole || size != 64)
        throw std::runtime_error("test signing key: signing failed");
    return signature;
}
