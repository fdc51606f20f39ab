/*
 * Parses the typed seconds, falls back to a default and clamps both ends before building the
 * period.
 */
#include "access/RelayInterval.h"

#include <QLocale>
#include <cmath>
#include <limits>

std::chrono::milliseconds RelayInterval(const QString& seconds) {
    constexpr double DefaultSeconds = 5;
    constexpr double Longest = std::numeric_limits<int>::max(); // a timer counts in an int
    bool isNumber = false;
    double number = QLocale::c().toDouble(seconds.trimmed(), &isNumber);
    if (!isNumber || std::isnan(number))
        number = DefaultSeconds;
    const double milliseconds = std::round(number * 1000);
    if (milliseconds <= 0)
        return std::chrono::milliseconds(0);
    // The clamp comes before the cast, since converting an out-of-range double is undefined: 1e300
    // seconds gives 2147483647 ms.
    return std::chrono::milliseconds(qint64(std::min(milliseconds, Longest)));
}
