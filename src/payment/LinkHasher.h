#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Hashes link after link of the payment journal's chain with one digest and one input buffer:
// the day close checks hundreds of links, and setting a digest up or allocating for each costs
// more than hashing.
class LinkHasher {
public:
    using HexHash = std::array<char, 64>;

    LinkHasher();
    LinkHasher(const LinkHasher&) = delete;
    LinkHasher& operator=(const LinkHasher&) = delete;

    // Lowercase hex SHA-256 over every field written as its length in bytes, a colon, and its
    // bytes: the previous link's hash, the sequence number, then the content.
    HexHash hash(QByteArrayView previousHash, int64_t sequence,
                 std::span<const QByteArrayView> content);

private:
    void add(QByteArrayView field);

    QCryptographicHash m_sha256;
    std::vector<char> m_input; // written up to m_written
    size_t m_written = 0;
};
