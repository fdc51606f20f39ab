/*
 * Lays out the bill reply as a flat list of strings, mixing labelled display lines with bare
 * values. Amounts and month texts are formatted by FeeArithmetic and MonthNumber, and the two
 * private helpers pack lists into single fields.
 */
#include "BillStatement.h"

#include "FeeArithmetic.h"
#include "MonthNumber.h"

std::vector<std::string> BillStatement::fields(const Inputs& in) {
    const auto& household = in.target.household;
    const int first = in.target.firstUnpaidMonth();
    // The last month is inclusive: first 101 with 3 months ends at 103.
    const int last = first + in.proposedMonths - 1;
    // The rules are not part of this amount; they go out separately as text, while the month
    // discount is counted in.
    const std::int64_t amount =
        FeeArithmetic::amountDue({household.monthlyFee, household.monthlyOther, in.proposedMonths,
                                  1, 1, 0, 0, in.monthDiscount});
    // The counter drops the last two characters of a non-empty adjustment line.
    const std::string adjustment =
        household.adjustmentNote.empty() ? "" : household.adjustmentNote + "  ";
    // The bare values have no labels, so a reader can tell them apart only by position. Inserting
    // or reordering entries shifts what follows.
    return {
        "  棟樓別：" + household.buildingName + " " + household.unitName,
        "  住戶姓名：" + household.resident,
        "  地址：" + household.fullAddress,
        "  坪  數  ：" + FeeArithmetic::shortest(household.area),
        "  每月管理費：" + FeeArithmetic::shortest(household.monthlyFee) + " 元",
        "  增減說明：" + adjustment,
        "  每月其他費：" + FeeArithmetic::shortest(household.monthlyOther) + " 元",
        "  期  數  ：" + std::to_string(in.proposedMonths),
        "  繳費開始：民國" + MonthNumber::rocText(first),
        "  繳費結束：民國" + MonthNumber::rocText(last),
        "應繳管理費：" + FeeArithmetic::thousands(amount) + " 元",
        "  上次繳至：民國" + MonthNumber::rocText(household.paidThrough),
        "  經手人：" + in.clerk.displayName,
        FeeArithmetic::shortest(household.monthlyFee),
        FeeArithmetic::shortest(household.monthlyOther),
        std::to_string(in.proposedMonths),
        monthChoices(first),
        in.community.receiptNotes,
        ruleList(in.rules),
        "  車位編號：" + household.parking,
        "  機車位號：" + household.motorcycle,
        FeeArithmetic::shortest(in.monthDiscount),
        std::to_string(first),
        std::to_string(household.addressId),
    };
}

// Offers an end month for each period from 1 to maxMonths. The period of 1 ends at firstMonth
// itself, hence the minus one.
std::string BillStatement::monthChoices(int firstMonth) {
    std::string choices;
    for (int months = 1; months <= BillTarget::maxMonths; ++months) {
        // The inner parentheses build a std::string first; without them two character pointers
        // would be added, which does not compile.
        choices += (months > 1 ? "," : "") +
                   ("民國" + MonthNumber::rocText(firstMonth + months - 1)) + "(" +
                   std::to_string(months) + "個月)";
    }
    return choices;
}

// Writes months=rate pairs joined by commas in the order given; without rules the field is empty.
std::string BillStatement::ruleList(const std::vector<DiscountBook::Rule>& rules) {
    std::string list;
    for (const auto& rule : rules) {
        list += (list.empty() ? "" : ",") + std::to_string(rule.months) + "=" +
                FeeArithmetic::shortest(rule.rate);
    }
    return list;
}
