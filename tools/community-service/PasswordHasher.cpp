/*
 * Creates and checks the stored password hashes. Both hash and verify go through derive, which
 * gives the same bytes for the same password, salt and rounds. The stored text carries its own
 * salt and rounds, so verify needs nothing else.
 */
#include "PasswordHasher.h"

#include <QByteArray>
#include <QList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace {

// In hexadecimal the salt takes 32 characters and the hash 64.
constexpr int saltBytes = 16;
constexpr int hashBytes = 32;
constexpr char scheme[] = "pbkdf2-sha256";

} // namespace

std::string PasswordHasher::hash(const std::string& password) {
    std::string salt(saltBytes, '\0');
    // Without this check a failure could leave the salt all zeros and thus equal for every
    // account.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), saltBytes) != 1) {
        throw std::runtime_error("no random bytes for a password salt");
    }
    return std::string(scheme) + "$" + std::to_string(iterations) + "$" +
           QByteArray::fromStdString(salt).toHex().toStdString() + "$" +
           QByteArray::fromStdString(derive(password, salt, iterations)).toHex().toStdString();
}

bool PasswordHasher::verify(const std::string& password, const std::string& stored) {
    const QList<QByteArray> parts = QByteArray::fromStdString(stored).split('$');
    // Text that does not have the four expected parts counts as a mismatch, not as an error.
    if (parts.size() != 4 || parts[0] != scheme) {
        return false;
    }
    bool numeric = false;
    // Using the stored rounds keeps older hashes valid when the iterations constant changes.
    const int rounds = parts[1].toInt(&numeric);
    if (!numeric || rounds <= 0) {
        return false;
    }
    const std::string expected = QByteArray::fromHex(parts[3]).toStdString();
    const std::string actual =
        derive(password, QByteArray::fromHex(parts[2]).toStdString(), rounds);
    // The sizes must match first, as CRYPTO_memcmp reads that many bytes from both; its running
    // time does not depend on where they differ.
    return expected.size() == actual.size() &&
           CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

std::string PasswordHasher::derive(const std::string& password, const std::string& salt,
                                   int rounds) {
    std::string derived(hashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), rounds, EVP_sha256(), hashBytes,
                          reinterpret_cast<unsigned char*>(derived.data())) != 1) {
        throw std::runtime_error("password hashing failed");
    }
    return derived;
}
