#include "payment/JournalChain.h"

#include <charconv>
#include <openssl/evp.h>
#include <stdexcept>
#include <string>

namespace {

// The hash input: every field as its length in bytes, a colon, and its bytes.
class HashInput {
public:
    // A row's content and two hashes fit without growing.
    HashInput() { m_bytes.reserve(512); }

    void add(QByteArrayView field) {
        char length[24];
        const auto end = std::to_chars(std::begin(length), std::end(length), field.size()).ptr;
        m_bytes.append(length, end);
        m_bytes.push_back(':');
        m_bytes.append(field.data(), size_t(field.size()));
    }

    QByteArray hexHash() const {
        // The digest's implementation is looked up once: each look-up takes a lock.
        static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!sha256 ||
            !EVP_Digest(m_bytes.data(), m_bytes.size(), digest, &length, sha256, nullptr))
            throw std::runtime_error("Payment journal: SHA-256 is not available");
        return QByteArray::fromRawData(reinterpret_cast<const char*>(digest), int(length)).toHex();
    }

private:
    std::string m_bytes;
};

} // namespace

QByteArray JournalChain::linkHash(QByteArrayView previousHash, int64_t sequence,
                                  std::span<const QByteArrayView> content) {
    HashInput input;
    input.add(previousHash);
    char number[24];
    const auto end = std::to_chars(std::begin(number), std::end(number), sequence).ptr;
    input.add(QByteArrayView(number, end - number));
    for (const QByteArrayView field : content)
        input.add(field);
    return input.hexHash();
}
