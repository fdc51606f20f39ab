/*
 * Turns journal operations and outcomes into the text the journal file holds, and that text back
 * into values. Each enum has one table that both directions search, so a name written from it
 * reads back as the same value. The two directions fail differently: a value with no row gives a
 * null string, while text with no row throws.
 */
#include "payment/JournalNames.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Renaming an entry makes rows already stored under the old name throw when read. A new enumerator
// needs a row here and a larger array size; without them the code still compiles, and nameOf gives
// a null string for it.
constexpr std::array<std::pair<JournalOperation, const char*>, 10> OperationNames{{
    {JournalOperation::FeePosting, "fee posting"},
    {JournalOperation::OtherFeePosting, "other-fee posting"},
    {JournalOperation::Cancel, "cancel"},
    {JournalOperation::PrintNumber, "print number"},
    {JournalOperation::UnpostedCardCharge, "unposted card charge"},
    {JournalOperation::Mark, "mark"},
    {JournalOperation::CashCount, "cash count"},
    {JournalOperation::CountNote, "count note"},
    {JournalOperation::DrawerKick, "drawer kick"},
    {JournalOperation::DrawerReason, "drawer reason"},
}};

constexpr std::array<std::pair<JournalOutcome, const char*>, 5> OutcomeNames{{
    {JournalOutcome::Pending, "pending"},
    {JournalOutcome::Accepted, "accepted"},
    {JournalOutcome::Refused, "refused"},
    {JournalOutcome::Unknown, "unknown"},
    {JournalOutcome::Recorded, "recorded"},
}};

template <typename Value, size_t N>
QString nameOf(const std::array<std::pair<Value, const char*>, N>& names, Value value) {
    for (const auto& [candidate, name] : names)
        if (candidate == value)
            return QString::fromLatin1(name);
    return {};
}

template <typename Value, size_t N>
Value valueOf(const std::array<std::pair<Value, const char*>, N>& names, QByteArrayView text) {
    // The match is exact, byte for byte: "cancel" gives Cancel, but "Cancel", "cancel " or empty
    // text falls through to the throw.
    for (const auto& [value, name] : names)
        if (text == QByteArrayView(name))
            return value;
    throw std::runtime_error("Payment journal: unreadable value " +
                             std::string(text.data(), size_t(text.size())));
}

} // namespace

QString JournalNames::operation(JournalOperation operation) {
    return nameOf(OperationNames, operation);
}

QString JournalNames::outcome(JournalOutcome outcome) {
    return nameOf(OutcomeNames, outcome);
}

JournalOperation JournalNames::operationOf(QByteArrayView name) {
    return valueOf(OperationNames, name);
}

JournalOutcome JournalNames::outcomeOf(QByteArrayView name) {
    return valueOf(OutcomeNames, name);
}
