/*
 * Picks the factor a payment gets from the household's entries and lets a lapsed discount overrule
 * it with 1.
 */
#include "billing/logic/MonthFactor.h"

#include "billing/logic/OverdueRule.h"
#include "service/NumberText.h"

#include <QLocale>

namespace MonthFactor {

std::optional<double> forMonths(const NameValueList& gt_Discount, int months) {
    std::optional<double> factor;
    // There is no early exit: of 12=0.95 and a later 12=0.9 the second wins, and the names after a
    // match are still parsed.
    for (qsizetype i = 0; i < gt_Discount.size(); ++i) {
        if (NumberText::whole(gt_Discount.nameAt(i)) == months)
            factor = NumberText::real(gt_Discount.valueAt(i));
    }
    return factor;
}

double forPeriod(const NameValueList& gt_Discount, int months, const QString& startMonth,
                 bool overdueGranted, const QDateTime& now) {
    double factor = forMonths(gt_Discount, months).value_or(1);
    // With overdueGranted on, startMonth is not parsed, so a malformed month raises nothing.
    if (!overdueGranted && OverdueRule::discountLapsed(startMonth, now))
        factor = 1;
    return factor;
}

QString shortestText(double factor) {
    return QString::number(factor, 'g', QLocale::FloatingPointShortest);
}

} // namespace MonthFactor
