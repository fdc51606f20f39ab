/*
 * Works out a link's hash afresh from the previous hash, its number and its content, and holds it
 * against the stored text byte for byte.
 */
#include "payment/JournalChain.h"

#include "payment/LinkHasher.h"

#include <cstring>

namespace {

LinkHasher::HexHash hashOf(QByteArrayView previousHash, int64_t sequence,
                           std::span<const QByteArrayView> content) {
    thread_local LinkHasher hasher;
    return hasher.hash(previousHash, sequence, content);
}

} // namespace

bool JournalChain::linkHolds(QByteArrayView storedHash, QByteArrayView previousHash,
                             int64_t sequence, std::span<const QByteArrayView> content) {
    const LinkHasher::HexHash hex = hashOf(previousHash, sequence, content);
    // The sizes are compared first, as memcmp would read past the end of a shorter or empty stored
    // hash.
    return size_t(storedHash.size()) == hex.size() &&
           std::memcmp(storedHash.data(), hex.data(), hex.size()) == 0;
}
