#include "payment/LinkHasher.h"

#include <charconv>
#include <cstring>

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

LinkHasher::LinkHasher()
    : m_sha256(QCryptographicHash::Sha256) {}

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

    m_sha256.reset();
    m_sha256.addData(QByteArrayView(m_input.data(), qsizetype(m_written)));
    const QByteArrayView bytes = m_sha256.resultView();
    HexHash hex;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        std::memcpy(hex.data() + 2 * i, HexPairs[uint8_t(bytes[i])].data(), 2);
    return hex;
}
