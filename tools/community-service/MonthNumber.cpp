/*
 * Splits a month number for display: 24296 is year 2024, month 9, giving 113年09月.
 */
#include "MonthNumber.h"

#include <QString>

std::string MonthNumber::rocText(int number) {
    return QStringLiteral("%1年%2月")
        .arg(year(number) - 1911)
        .arg(month(number), 2, 10, QLatin1Char('0'))
        .toStdString();
}
