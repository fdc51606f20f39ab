#pragma once

#include "platform/sys/NameValueList.h"

#include <QDateTime>
#include <optional>

namespace MonthFactor {

// The factor of the household's month factors (months=factor) for that many months: the last
// entry that names them, or nothing. A month count or factor that is not a number raises
// std::invalid_argument.
std::optional<double> forMonths(const NameValueList& gt_Discount, int months);

// The factor a payment of that many months from startMonth ("107年09月") gets: the month
// factor, or 1 without one, and 1 as well once the discount has lapsed for a late payer, unless
// the community grants it to late payers (the overdue switch is on).
double forPeriod(const NameValueList& gt_Discount, int months, const QString& startMonth,
                 bool overdueGranted, const QDateTime& now);

// A factor as the confirmation text shows it: its shortest decimal form, e.g. 0.9167.
QString shortestText(double factor);

} // namespace MonthFactor
