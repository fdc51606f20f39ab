#pragma once

#include "payment/TerminalFrame.h"

#include <QLatin1StringView>
#include <QString>
#include <optional>
#include <span>

// The ways of paying at the counter, one row each: the button that takes it, the pay-type code
// the service and the receipts know it by, and how it is taken. Every place that tells one way
// of paying from another reads this table.
struct PayMethod {
    QLatin1StringView button; // the pay button's object name
    int payType;              // the code posted as "payType"
    const char16_t* name;     // what the receipts print for the code
    bool needsPayDate;        // the money comes in on a day of its own, which the clerk picks
    // The card kind of the sale on the card terminal that comes first; none for the ways of
    // paying taken at the counter itself.
    std::optional<TerminalFrame::CardKind> terminalSale;
    bool offeredWithBill; // enabled once a bill can be paid; the others never are
};

namespace PayMethods {

std::span<const PayMethod> all();
// The method of the pay button with this object name. Throws std::invalid_argument for any other
// name: a payment is never taken under a guessed code.
const PayMethod& ofButton(const QString& objectName);
// The receipts' text for a pay-type code; empty for a code no way of paying has.
QString nameOf(int payType);
// Whether the code is paid by a sale on the card terminal.
bool paidOnTerminal(int payType);

} // namespace PayMethods
