/*
 * Rounds and formats whole-dollar amounts and works out the amount due.
 */
#include "FeeArithmetic.h"

#include <array>
#include <cfenv>
#include <charconv>
#include <cmath>

std::int64_t FeeArithmetic::roundHalfEven(double value) {
    // nearbyint follows the thread's current rounding mode, so the mode is set to nearest for the
    // call and then put back for other code.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    return static_cast<std::int64_t>(rounded);
}

std::string FeeArithmetic::shortest(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero; result.ptr marks the end of the text.
    return std::string(buffer.data(), result.ptr);
}

std::string FeeArithmetic::thousands(std::int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 1500, before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

std::int64_t FeeArithmetic::amountDue(const Charges& charges) {
    const double months = static_cast<double>(charges.months);
    // With fee 1000, other 200, 12 months and discount 0.9, kind 1 gives 10800 + 2400 = 13200, and
    // the other kind gives 1200 * 12 * 0.9 = 12960.
    const double base =
        charges.discountKind == 1
            ? months * charges.monthlyFee * charges.discount + months * charges.monthlyOther
            : (charges.monthlyFee + charges.monthlyOther) * months * charges.discount;
    return charges.extras + roundHalfEven(base) - charges.coupon -
           roundHalfEven(charges.monthDiscount);
}
