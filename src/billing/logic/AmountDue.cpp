/*
 * Adds up the amount due, rounding the months' fees once as a whole before the whole-dollar boxes
 * are added or taken off.
 */
#include "billing/logic/AmountDue.h"

#include "platform/sys/Money.h"

namespace AmountDue {

std::int64_t compute(const BillState& state, const AmountBoxTexts& boxes) {
    const std::int64_t extras = Money::plus(
        Money::plus(Money::wholeDollarsOr0(boxes.Edit12), Money::wholeDollarsOr0(boxes.QEdit4)),
        Money::wholeDollarsOr0(boxes.QEdit5));
    const double months = state.gi_Mqty;
    // For 12 months, fee 1000, other 100 and factor 0.9167, kind 1 gives 11000.4 + 1200 = 12200.4,
    // the other kind 1100 * 12 * 0.9167 = 12100.44.
    const double fees = state.gi_DiscKind == 1
                            ? months * state.gr_Fee * state.gr_Discount + months * state.gr_Other
                            : (state.gr_Fee + state.gr_Other) * months * state.gr_Discount;
    const std::int64_t base = Money::roundHalfEven(fees);
    const std::int64_t coupon = Money::wholeDollarsOr0(boxes.Edit11);
    return Money::minus(Money::minus(Money::plus(extras, base), coupon),
                        Money::roundHalfEven(state.gr_MonDisc));
}

} // namespace AmountDue
