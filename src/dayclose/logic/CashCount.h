#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// What the clerk counted in the cash drawer: how many of each New Taiwan dollar note and coin,
// and the opening float that was in it before the day's first payment.
struct CashCount {
    static constexpr std::array<int64_t, 9> Denominations{2000, 1000, 500, 200, 100, 50, 10, 5, 1};

    int64_t openingFloat = 0;
    std::array<int64_t, 9> pieces{}; // in the order of Denominations

    int64_t counted() const {
        int64_t total = 0;
        for (std::size_t i = 0; i < Denominations.size(); ++i)
            total += Denominations.at(i) * pieces.at(i);
        return total;
    }

    bool operator==(const CashCount&) const = default;
};
