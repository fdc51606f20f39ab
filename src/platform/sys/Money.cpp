#include "platform/sys/Money.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Money {

namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();

[[noreturn]] void refuseBeyondRange() {
    throw std::out_of_range("金額超出可處理的範圍");
}

} // namespace

std::int64_t roundHalfEven(double amount) {
    // Spelled out rather than std::nearbyint, whose result depends on the floating-point
    // rounding mode of the moment.
    const double floor = std::floor(amount);
    const double fraction = amount - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0))
        rounded = floor + 1;
    // 2^63: every whole double from -2^63 up to below it is an amount; beyond, and for NaN, the
    // conversion has no defined result.
    constexpr double kBound = 9223372036854775808.0;
    if (!(rounded >= -kBound && rounded < kBound))
        refuseBeyondRange();
    return static_cast<std::int64_t>(rounded);
}

std::int64_t plus(std::int64_t left, std::int64_t right) {
    if ((right > 0 && left > kLargest - right) || (right < 0 && left < kSmallest - right))
        refuseBeyondRange();
    return left + right;
}

std::int64_t minus(std::int64_t left, std::int64_t right) {
    if ((right < 0 && left > kLargest + right) || (right > 0 && left < kSmallest + right))
        refuseBeyondRange();
    return left - right;
}

QString formatThousands(std::int64_t amount) {
    if (amount == 0)
        return {};
    const bool negative = amount < 0;
    // The magnitude as unsigned, so the most negative amount has one too.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    QString digits = QString::number(magnitude);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return negative ? u'-' + digits : digits;
}

std::int64_t wholeDollarsOr0(const QString& text) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace Money
