/*
 * Turns a request's barcode or address id into a household, refusing pairs that contradict each
 * other, and works out how many months to propose.
 */
#include "BillTarget.h"

#include "Refusal.h"
#include "RequestFields.h"
#include "ServiceData.h"

#include <algorithm>

BillTarget BillTarget::resolve(const ServiceData& data, std::int64_t communityId,
                               const RequestFields& fields) {
    const auto barcode = fields.optionalText("barcode", 10);
    const auto addressId = fields.optionalId("addressid");
    if (!barcode && !addressId) {
        throw Refusal("請輸入銷帳條碼或選擇住戶。");
    }
    if (!barcode) {
        return {data.households.requireHousehold(communityId, *addressId), std::nullopt};
    }
    const auto bill = data.households.billByBarcode(*barcode);
    if (!bill) {
        throw Refusal("查無此銷帳條碼。");
    }
    const auto household = data.households.household(bill->addressId);
    if (!household || household->communityId != communityId) {
        throw Refusal("此銷帳條碼不屬於本社區。");
    }
    if (addressId && *addressId != bill->addressId) {
        throw Refusal("銷帳條碼與住戶地址不符。");
    }
    // A bill paid only in part passes, since its end month is still open.
    if (household->paidThrough >= bill->endMonth) {
        throw Refusal("此帳單的月份已繳清。");
    }
    return {*household, bill};
}

int BillTarget::proposedMonths(int currentMonth) const {
    const int last = bill ? bill->endMonth : currentMonth;
    // Paid through 100 with a bill to 103 gives 103 - 101 + 1 = 3. Paid through 105 in month 103
    // gives -2, raised to 1; long arrears are cut to 12.
    return std::clamp(last - firstUnpaidMonth() + 1, 1, maxMonths);
}
