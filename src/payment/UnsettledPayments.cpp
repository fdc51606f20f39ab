/*
 * Searches the open outcomes for a posting that must be settled before the order is taken.
 */
#include "payment/UnsettledPayments.h"

#include "payment/PayMethods.h"

namespace {

bool settledOnlyByTheClerk(const JournalEntry& posting, PaymentOrder::Kind kind) {
    // Other fees block whatever the pay type was.
    if (kind == PaymentOrder::Kind::OtherFees)
        return posting.operation == JournalOperation::OtherFeePosting;
    // A management fee not paid on the terminal is passed over here, even with its outcome open.
    return posting.operation == JournalOperation::FeePosting &&
           PayMethods::paidOnTerminal(posting.payType);
}

} // namespace

std::optional<JournalRecord>
UnsettledPayments::blocking(const QList<JournalRecord>& outcomesToCheck, const PaymentOrder& order,
                            const QString& community) {
    // The first match wins, so the list's order decides which one is asked about.
    for (const JournalRecord& record : outcomesToCheck) {
        const JournalEntry& posting = record.entry;
        if (posting.community == community && posting.household == order.household &&
            settledOnlyByTheClerk(posting, order.kind))
            return record;
    }
    return std::nullopt;
}
