/*
 * Quotes the month discount for a period without storing anything. The period is inclusive and
 * must continue directly from the household's last paid month.
 */
#include "MonthDiscountHandler.h"

#include "BillTarget.h"
#include "FeeArithmetic.h"
#include "Refusal.h"
#include "ServiceData.h"

#include <limits>

MonthDiscountHandler::MonthDiscountHandler(ServiceData& data)
    : m_data(data) {}

OperationReply MonthDiscountHandler::handle(const RequestFields& fields, char separator) {
    const auto community = m_data.accounts.requireCommunity(fields.id("communityid"));
    const auto household = m_data.households.requireHousehold(community.id, fields.id("addressid"));
    // The months are narrowed to int further down, hence this upper bound.
    constexpr std::int64_t largest = std::numeric_limits<int>::max();
    const auto start = fields.integer("start", 0, largest);
    const auto end = fields.integer("end", 0, largest);
    if (start <= household.paidThrough) {
        throw Refusal("所選月份已繳費。");
    }
    // With paidThrough 24296 only start 24297 passes; 24298 would leave a month unpaid in between.
    if (start != household.paidThrough + 1) {
        throw Refusal("繳費須從未繳的第一個月開始。");
    }
    // Both ends count: start 24297 and end 24299 make three months, and equal ends make one.
    if (end < start || end - start + 1 > BillTarget::maxMonths) {
        throw Refusal("繳費月數須為 1 到 " + std::to_string(BillTarget::maxMonths) + " 個月。");
    }
    const double discount = m_data.discounts.monthDiscount(community.id, static_cast<int>(start),
                                                           static_cast<int>(end));
    return OperationReply::success(separator, {FeeArithmetic::shortest(discount)});
}
