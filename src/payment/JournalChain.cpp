#include "payment/JournalChain.h"

#include <array>
#include <charconv>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
#include <string>

namespace {

using HexHash = std::array<char, 64>;

// Hashes link after link with one digest context and one input buffer: the day close checks
// hundreds of links, and looking the digest up or allocating for each costs more than hashing.
class LinkHasher {
public:
    LinkHasher()
        : m_sha256(EVP_MD_fetch(nullptr, "SHA256", nullptr), EVP_MD_free)
        , m_context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        if (!m_sha256 || !m_context)
            throw std::runtime_error("Payment journal: SHA-256 is not available");
        m_input.reserve(1024);
    }

    // Every field as its length in bytes, a colon, and its bytes.
    HexHash hash(QByteArrayView previousHash, int64_t sequence,
                 std::span<const QByteArrayView> content) {
        m_input.clear();
        add(previousHash);
        char number[24];
        const auto end = std::to_chars(std::begin(number), std::end(number), sequence).ptr;
        add(QByteArrayView(number, end - number));
        for (const QByteArrayView field : content)
            add(field);

        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!EVP_DigestInit_ex2(m_context.get(), m_sha256.get(), nullptr) ||
            !EVP_DigestUpdate(m_context.get(), m_input.data(), m_input.size()) ||
            !EVP_DigestFinal_ex(m_context.get(), digest, &length) || length != 32)
            throw std::runtime_error("Payment journal: SHA-256 failed");
        static constexpr char Hex[] = "0123456789abcdef";
        HexHash hex;
        for (unsigned int i = 0; i < length; ++i) {
            hex.at(2 * i) = Hex[digest[i] >> 4];
            hex.at(2 * i + 1) = Hex[digest[i] & 0xf];
        }
        return hex;
    }

private:
    void add(QByteArrayView field) {
        char length[24];
        const auto end = std::to_chars(std::begin(length), std::end(length), field.size()).ptr;
        m_input.append(length, end);
        m_input.push_back(':');
        m_input.append(field.data(), size_t(field.size()));
    }

    std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> m_sha256;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context;
    std::string m_input;
};

HexHash hashOf(QByteArrayView previousHash, int64_t sequence,
               std::span<const QByteArrayView> content) {
    thread_local LinkHasher hasher;
    return hasher.hash(previousHash, sequence, content);
}

} // namespace

QByteArray JournalChain::linkHash(QByteArrayView previousHash, int64_t sequence,
                                  std::span<const QByteArrayView> content) {
    const HexHash hex = hashOf(previousHash, sequence, content);
    return QByteArray(hex.data(), qsizetype(hex.size()));
}

bool JournalChain::linkHolds(QByteArrayView storedHash, QByteArrayView previousHash,
                             int64_t sequence, std::span<const QByteArrayView> content) {
    const HexHash hex = hashOf(previousHash, sequence, content);
    return storedHash == QByteArrayView(hex.data(), qsizetype(hex.size()));
}
