#pragma once

#include "platform/sys/NameValueList.h"

#include <optional>

namespace MonthFactor {

// The factor of the household's month factors (months=factor) for that many months: the last
// entry that names them, or nothing. A month count or factor that is not a number raises
// std::invalid_argument.
std::optional<double> forMonths(const NameValueList& gt_Discount, int months);

// A factor as the confirmation text shows it: its shortest decimal form, e.g. 0.9167.
QString shortestText(double factor);

} // namespace MonthFactor
