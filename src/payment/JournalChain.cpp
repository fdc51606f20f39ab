#include "payment/JournalChain.h"

#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
#include <vector>

namespace {

using HexHash = std::array<char, 64>;

// Each byte's two lowercase hex digits, so a digest is written a byte at a time.
constexpr std::array<std::array<char, 2>, 256> HexPairs = [] {
    constexpr char Hex[] = "0123456789abcdef";
    std::array<std::array<char, 2>, 256> pairs{};
    for (size_t byte = 0; byte < pairs.size(); ++byte)
        pairs[byte] = {Hex[byte >> 4], Hex[byte & 0xf]};
    return pairs;
}();

// Hashes link after link with one digest context and one input buffer: the day close checks
// hundreds of links, and looking the digest up or allocating for each costs more than hashing.
class LinkHasher {
public:
    LinkHasher()
        : m_sha256(EVP_MD_fetch(nullptr, "SHA256", nullptr), EVP_MD_free)
        , m_context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        if (!m_sha256 || !m_context)
            throw std::runtime_error("Payment journal: SHA-256 is not available");
    }

    // Every field as its length in bytes, a colon, and its bytes.
    HexHash hash(QByteArrayView previousHash, int64_t sequence,
                 std::span<const QByteArrayView> content) {
        char number[24];
        const auto end = std::to_chars(std::begin(number), std::end(number), sequence).ptr;
        const QByteArrayView sequenceText(number, end - number);
        // Room for every field and its head, made before writing.
        size_t room = 2 * FieldHead + size_t(previousHash.size()) + size_t(sequenceText.size());
        for (const QByteArrayView field : content)
            room += FieldHead + size_t(field.size());
        if (m_input.size() < room)
            m_input.resize(room);
        m_written = 0;
        add(previousHash);
        add(sequenceText);
        for (const QByteArrayView field : content)
            add(field);

        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!EVP_DigestInit_ex2(m_context.get(), m_sha256.get(), nullptr) ||
            !EVP_DigestUpdate(m_context.get(), m_input.data(), m_written) ||
            !EVP_DigestFinal_ex(m_context.get(), digest, &length) || length != 32)
            throw std::runtime_error("Payment journal: SHA-256 failed");
        HexHash hex;
        for (unsigned int i = 0; i < length; ++i)
            std::memcpy(hex.data() + 2 * i, HexPairs[digest[i]].data(), 2);
        return hex;
    }

private:
    // A field's length in digits and its colon take at most this much.
    static constexpr size_t FieldHead = 24;

    // Most fields are shorter than ten bytes, empty ones above all, and take one digit.
    static char* writeLength(char* at, qsizetype length) {
        if (length < 10) {
            *at = char('0' + length);
            return at + 1;
        }
        return std::to_chars(at, at + FieldHead - 1, length).ptr;
    }

    void add(QByteArrayView field) {
        char* const at = m_input.data() + m_written;
        char* const colon = writeLength(at, field.size());
        *colon = ':';
        if (!field.isEmpty())
            std::memcpy(colon + 1, field.data(), size_t(field.size()));
        m_written += size_t(colon + 1 - at) + size_t(field.size());
    }

    std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> m_sha256;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context;
    std::vector<char> m_input; // written up to m_written
    size_t m_written = 0;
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
    return size_t(storedHash.size()) == hex.size() &&
           std::memcmp(storedHash.data(), hex.data(), hex.size()) == 0;
}
