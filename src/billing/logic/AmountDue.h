#pragma once

#include "billing/logic/BillState.h"

#include <cstdint>

// The texts of the boxes that change the amount due besides the months paid.
struct AmountBoxTexts {
    QString Edit12; // shared electricity or air conditioning
    QString QEdit4; // water or late fee
    QString QEdit5; // other items or parking
    QString Edit11; // discount coupon
};

namespace AmountDue {

// The extra charges, plus the months' fees with the factor applied to the fee alone (kind 1) or to
// fee and other charge, less the coupon and the rounded month discount. A box that is empty or not
// a whole number counts 0. Products in double precision, rounded halves to even, sums in 64 bits.
// Throws std::out_of_range, with the clerk's text, when the amount or a step to it is beyond 64
// bits.
std::int64_t compute(const BillState& state, const AmountBoxTexts& boxes);

} // namespace AmountDue
