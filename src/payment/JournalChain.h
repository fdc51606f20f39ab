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

// Whether the stored hash is the one the link's content gives now (LinkHasher's lowercase hex
// SHA-256, which the journal writes).
bool linkHolds(QByteArrayView storedHash, QByteArrayView previousHash, int64_t sequence,
               std::span<const QByteArrayView> content);

} // namespace JournalChain
