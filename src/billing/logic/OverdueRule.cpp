/*
 * Turns a Republic month text into a date and tests whether one month from its first day has
 * passed.
 */
#include "billing/logic/OverdueRule.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <stdexcept>

namespace OverdueRule {

namespace {

constexpr int kRepublicYearOffset = 1911;

} // namespace

QDate firstDayOf(const QString& rocMonth) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,4})年(\\d{1,2})月\\s*$"));
    const QRegularExpressionMatch match = form.match(rocMonth);
    // 107年09月 becomes 107 + 1911 = 2018, month 9. Month 13 fits the pattern but makes an invalid
    // date, so it raises as well.
    const QDate day = match.hasMatch() ? QDate(match.captured(1).toInt() + kRepublicYearOffset,
                                               match.captured(2).toInt(), 1)
                                       : QDate();
    if (!day.isValid())
        throw std::invalid_argument(
            QStringLiteral("'%1' 不是有效的日期").arg(rocMonth).toStdString());
    return day;
}

bool discountLapsed(const QString& startMonth, const QDateTime& now) {
    // For 107年09月 the limit is 1 October 2018, 00:00 in the time zone of now; at that very instant
    // the discount still holds.
    const QDateTime lastInstant(firstDayOf(startMonth).addMonths(1), QTime(0, 0), now.timeZone());
    return now > lastInstant;
}

} // namespace OverdueRule
