#pragma once

#include <QString>
#include <cstdint>

// Whole New Taiwan dollars: the one rounding rule and the one amount format of the program.
namespace Money {

// Nearest whole number, an exact half going to the even neighbour (2.5 → 2, 3.5 → 4). Throws
// std::out_of_range, with the clerk's text, for an amount 64 bits cannot hold.
std::int64_t roundHalfEven(double amount);

// Sums of whole amounts. Throw std::out_of_range, with the clerk's text, rather than wrap round
// into another amount.
std::int64_t plus(std::int64_t left, std::int64_t right);
std::int64_t minus(std::int64_t left, std::int64_t right);

// The amount with thousands separated by ",", no decimals and a leading "-" when negative, as the
// format "#,###" prints it: 0 prints nothing at all.
QString formatThousands(std::int64_t amount);

// A box's text as whole dollars: 0 when it is empty or not a whole number.
std::int64_t wholeDollarsOr0(const QString& text);

} // namespace Money
