#include "payment/LinkHasher.h"

#include "platform/crypto/CryptoLibrary.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace {

// Each byte's two lowercase hex digits, so a digest is written a byte at a time.
constexpr std::array<std::array<char, 2>, 256> HexPairs = [] {
    constexpr char Hex[] = "0123456789abcdef";
    std::array<std::array<char, 2>, 256> pairs{};
    for (size_t byte = 0; byte < pairs.size(); ++byte)
        pairs[byte] = {Hex[byte >> 4], Hex[byte & 0xf]};
    return pairs;
}();

// A field's length in digits and its colon take at most this much.
constexpr size_t FieldHead = 24;

// Most fields are shorter than ten bytes, empty ones above all, and take one digit.
char* writeLength(char* at, qsizetype length) {
    if (length < 10) {
        *at = char('0' + length);
        return at + 1;
    }
    return std::to_chars(at, at + FieldHead - 1, length).ptr;
}

} // namespace

// SHA-256 fetched once, with the functions of the library it came from.
struct LinkHasher::Digest {
    const CryptoLibrary::Functions& calls;
    EVP_MD* sha256;
    EVP_MD_CTX* context;

    explicit Digest(const CryptoLibrary::Functions& functions)
        : calls(functions)
        , sha256(calls.mdFetch(nullptr, "SHA256", nullptr))
        , context(calls.mdContextNew()) {}
    ~Digest() {
        calls.mdContextFree(context);
        calls.mdFree(sha256);
    }
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;
};

LinkHasher::LinkHasher(CryptoLibrary& crypto)
    : m_crypto(crypto) {}

LinkHasher::~LinkHasher() = default;

LinkHasher::Digest& LinkHasher::digest() {
    if (m_digest)
        return *m_digest;
    if (const QString& problem = m_crypto.load(); !problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    auto made = std::make_unique<Digest>(m_crypto.functions());
    if (!made->sha256 || !made->context)
        throw std::runtime_error("無法使用加密程式庫：它不提供 SHA-256");
    m_digest = std::move(made);
    return *m_digest;
}

// Inlined in hash(): it runs for every field of every link the day close checks.
inline void LinkHasher::add(QByteArrayView field) {
    char* const at = m_input.data() + m_written;
    char* const colon = writeLength(at, field.size());
    *colon = ':';
    if (!field.isEmpty())
        std::memcpy(colon + 1, field.data(), size_t(field.size()));
    m_written += size_t(colon + 1 - at) + size_t(field.size());
}

LinkHasher::HexHash LinkHasher::hash(QByteArrayView previousHash, int64_t sequence,
                                     std::span<const QByteArrayView> content) {
    Digest& sha256 = digest();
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

    const CryptoLibrary::Functions& calls = sha256.calls;
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!calls.digestInit(sha256.context, sha256.sha256, nullptr) ||
        !calls.digestUpdate(sha256.context, m_input.data(), m_written) ||
        !calls.digestFinal(sha256.context, bytes, &length) || length != 32)
        throw std::runtime_error("Payment journal: SHA-256 failed");
    HexHash hex;
    for (unsigned int i = 0; i < length; ++i)
        std::memcpy(hex.data() + 2 * i, HexPairs[bytes[i]].data(), 2);
    return hex;
}
