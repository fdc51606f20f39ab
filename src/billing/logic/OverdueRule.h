#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// A month discount is kept for one calendar month from the first day of the first month paid;
// from the first instant after that it is lost, unless the community grants it to late payers.
namespace OverdueRule {

// "107年09月" (year of the Republic, month) gives 1 September 2018. Raises std::invalid_argument
// for a text of any other form.
QDate firstDayOf(const QString& rocMonth);

bool discountLapsed(const QString& startMonth, const QDateTime& now);

} // namespace OverdueRule
