#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CryptoLibrary;

// Hashes link after link of the payment journal's chain with one digest and one input buffer:
// the day close checks hundreds of links, and looking the digest up or allocating for each costs
// more than hashing. libcrypto is opened at the first hash; when it cannot be used, every hash
// throws std::runtime_error with the reason for the clerk, so that no row is written without its
// link and no link is taken as checked.
class LinkHasher {
public:
    using HexHash = std::array<char, 64>;

    explicit LinkHasher(CryptoLibrary& crypto);
    ~LinkHasher();
    LinkHasher(const LinkHasher&) = delete;
    LinkHasher& operator=(const LinkHasher&) = delete;

    // Lowercase hex SHA-256 over every field written as its length in bytes, a colon, and its
    // bytes: the previous link's hash, the sequence number, then the content.
    HexHash hash(QByteArrayView previousHash, int64_t sequence,
                 std::span<const QByteArrayView> content);

private:
    struct Digest;

    // The digest and its context, made at the first hash.
    Digest& digest();
    void add(QByteArrayView field);

    CryptoLibrary& m_crypto;
    std::unique_ptr<Digest> m_digest;
    std::vector<char> m_input; // written up to m_written
    size_t m_written = 0;
};
