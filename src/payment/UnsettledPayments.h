#pragma once

#include "payment/JournalEntry.h"
#include "payment/PaymentOrder.h"

#include <QList>
#include <optional>

// A posting whose reply was lost may stand posted. Until it is settled the counter takes no
// second payment of the same kind for the same household: it could be the same money twice.
// A management fee paid at the counter is settled by querying the bill afresh (the service then
// shows the months still due, or refuses the bill as paid), which every new bill on screen has
// done. A card payment's charge and an other-fee payment leave no such trace in a bill: only the
// clerk's recorded finding settles them.
namespace UnsettledPayments {

// The earliest posting among the journal's outcomes to check that keeps the order from being
// taken; none when nothing does.
std::optional<JournalRecord> blocking(const QList<JournalRecord>& outcomesToCheck,
                                      const PaymentOrder& order, const QString& community);

} // namespace UnsettledPayments
