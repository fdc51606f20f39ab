/*
 * Takes a management-fee payment from request to ledger. It checks the account's access, resolves
 * the household or bill, reads the charges and accepts a discount only if the community has a
 * matching rule. The amount is worked out here from the household's fees and the stored month
 * discounts, not taken from the request. Then the payment is recorded and the household's
 * paid-through month is moved to the last month covered.
 */
#include "FeePaymentHandler.h"

#include "BillTarget.h"
#include "FeeArithmetic.h"
#include "PayTypes.h"
#include "Refusal.h"
#include "ServiceData.h"

#include <cmath>

namespace {

// Upper limit for the coupon and for each extra charge, in whole dollars.
constexpr std::int64_t largestExtra = 10'000'000;

} // namespace

FeePaymentHandler::FeePaymentHandler(ServiceData& data)
    : m_data(data) {}

OperationReply FeePaymentHandler::handle(const RequestFields& fields, char separator) {
    const std::int64_t communityId = fields.id("communityid");
    const auto clerk = m_data.accounts.requireAccess(fields.id("accountid"), communityId);
    const auto payType = std::stoll(fields.choice("payType", PayTypes::codes()));
    const BillTarget target = BillTarget::resolve(m_data, communityId, fields);
    const auto months = fields.integer("monthno", 1, BillTarget::maxMonths);
    const QDateTime payDate = fields.dateTime("billpaydate", "yyyy-MM-dd HH:mm:ss");
    const auto remark = fields.optionalText("remark", 100);
    const double discount = fields.number("discount", 0.01, 1);
    const auto discountKind = fields.integer("discKind", 1, 2);
    // The coupon and the three extras may be left out and then count as 0.
    const auto coupon = fields.optionalInteger("discFavor", 0, largestExtra).value_or(0);
    const auto elec = fields.optionalInteger("elec", 0, largestExtra).value_or(0);
    const auto water = fields.optionalInteger("water", 0, largestExtra).value_or(0);
    const auto parking = fields.optionalInteger("stopCar", 0, largestExtra).value_or(0);

    // Only a rate the community grants for that many months, or none.
    if (discount != 1) {
        const auto rule = m_data.discounts.ruleForMonths(communityId, months);
        // The rate arrives as text and is compared with a stored double, so a tiny difference is
        // allowed rather than asking for exact equality.
        if (!rule || std::abs(rule->rate - discount) > 1e-9) {
            throw Refusal("折扣不符合本社區 " + std::to_string(months) + " 個月的折扣規則。");
        }
    }
    const auto& household = target.household;
    const int first = target.firstUnpaidMonth();
    // Both ends are included, hence the minus one: 3 months starting at month number 10 end at 12.
    const int last = first + static_cast<int>(months) - 1;
    const double monthDiscount = m_data.discounts.monthDiscount(communityId, first, last);
    const std::int64_t amount =
        FeeArithmetic::amountDue({household.monthlyFee, household.monthlyOther, months, discount,
                                  discountKind, elec + water + parking, coupon, monthDiscount});
    // Coupon and month discounts can exceed the fees. An amount of exactly zero is still accepted.
    if (amount < 0) {
        throw Refusal("折扣後的收費金額不可小於零。");
    }

    PaymentLedger::FeePayment payment;
    payment.communityId = communityId;
    payment.addressId = household.addressId;
    payment.accountId = clerk.id;
    payment.payType = payType;
    // A payment resolved without a bill is recorded with no barcode.
    payment.barcode = target.bill ? std::optional(target.bill->barcode) : std::nullopt;
    payment.startMonth = first;
    payment.months = months;
    // Copied from the household as it was read, before setPaidThrough below overwrites the stored
    // month, so the payment keeps the earlier state.
    payment.previousPaidThrough = household.paidThrough;
    payment.discount = discount;
    payment.discountKind = discountKind;
    payment.coupon = coupon;
    payment.elec = elec;
    payment.water = water;
    payment.parking = parking;
    payment.monthDiscount = monthDiscount;
    payment.amount = amount;
    payment.remark = remark;
    payment.payDate = payDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    // payDate is the time given in the request; postedAt is the service's own time of recording.
    payment.postedAt = m_data.nowText();
    const std::int64_t id = m_data.payments.addFeePayment(payment);
    m_data.households.setPaidThrough(household.addressId, last);
    return OperationReply::success(separator, {std::to_string(id)});
}
