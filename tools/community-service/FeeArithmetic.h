#pragma once

#include <cstdint>
#include <string>

// Money in whole dollars: rounding, number texts and the amount due of a fee payment, worked
// out the same way the counter does.
class FeeArithmetic {
public:
    // Nearest whole number, exact halves to the even neighbour (2.5 → 2, 3.5 → 4).
    static std::int64_t roundHalfEven(double value);
    // Shortest decimal text that reads back as the same number: 1, 0.9167, 199.5.
    static std::string shortest(double value);
    // "#,###": 1500 → "1,500", -200 → "-200", 0 → "0".
    static std::string thousands(std::int64_t value);

    struct Charges {
        double monthlyFee = 0;
        double monthlyOther = 0;
        std::int64_t months = 0;
        double discount = 1;
        // 1: the discount applies to the management fee alone; otherwise to fee and other.
        std::int64_t discountKind = 1;
        std::int64_t extras = 0;
        std::int64_t coupon = 0;
        double monthDiscount = 0;
    };
    static std::int64_t amountDue(const Charges& charges);
};
