#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <span>

// The hash that links one write of the payment journal to the write before it. Every write, a
// row put down or a pending row completed, is one link: its number in the order of writing, the
// hash of the link before it and the content written. A row changed, removed or inserted by
// anything but the program breaks the chain where it happened.
namespace JournalChain {

// Lowercase hex SHA-256 over the previous link's hash, this link's number and its content, all
// as UTF-8. Each field is written with its length, so no two contents run together into the
// same text.
QByteArray linkHash(QByteArrayView previousHash, int64_t sequence,
                    std::span<const QByteArrayView> content);

// Whether the stored hash is the one the link's content gives now.
bool linkHolds(QByteArrayView storedHash, QByteArrayView previousHash, int64_t sequence,
               std::span<const QByteArrayView> content);

} // namespace JournalChain
