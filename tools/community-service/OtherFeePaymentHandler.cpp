/*
 * Posts a payment for the other fee items ticked at the counter and returns what the receipt
 * needs. Access, pay type, household and items are all checked before the ledger is written. The
 * amount is summed from the catalog's fees, not taken from the request.
 */
#include "OtherFeePaymentHandler.h"

#include "PayTypes.h"
#include "Refusal.h"
#include "RequestFields.h"
#include "ServiceData.h"

#include <set>

namespace {

// The ticked items, "4,9": each an item of the community, none twice.
std::vector<OtherFeeCatalog::Item> tickedItems(const ServiceData& data, std::int64_t communityId,
                                               const std::string& list) {
    std::vector<OtherFeeCatalog::Item> items;
    std::set<std::int64_t> seen;
    std::size_t begin = 0;
    // For "4,9" begin goes 0, 2, 4 and the loop stops past size 3. The <= lets an empty piece
    // after a trailing comma reach the id check instead of being dropped.
    while (begin <= list.size()) {
        // Without a further comma find returns npos, which min turns into the end of the list.
        const std::size_t end = std::min(list.find(',', begin), list.size());
        // A one-field request lets each piece go through the same id parsing as an ordinary field.
        RequestFields one;
        one.add("other3", list.substr(begin, end - begin));
        const std::int64_t id = one.id("other3");
        const auto item = data.otherFees.item(id);
        if (!item || item->communityId != communityId) {
            throw Refusal("其他費用項目 " + std::to_string(id) + " 不屬於本社區。");
        }
        // insert reports false for an id already seen, so "4,4" is refused at the second 4 and not
        // charged twice.
        if (!seen.insert(id).second) {
            throw Refusal("其他費用項目 " + std::to_string(id) + " 重複。");
        }
        items.push_back(*item);
        begin = end + 1;
    }
    return items;
}

} // namespace

OtherFeePaymentHandler::OtherFeePaymentHandler(ServiceData& data)
    : m_data(data) {}

OperationReply OtherFeePaymentHandler::handle(const RequestFields& fields, char separator) {
    const std::int64_t communityId = fields.id("communityid");
    const auto clerk = m_data.accounts.requireAccess(fields.id("accountid"), communityId);
    // The choice is limited to the numeric codes of PayTypes, so stoll has digits to convert.
    const auto payType = std::stoll(fields.choice("payType", PayTypes::codes()));
    const auto household = m_data.households.requireHousehold(communityId, fields.id("addressid"));
    if (!fields.optionalText("other3", 1000)) {
        throw Refusal("請勾選要繳的其他費用項目。");
    }
    const auto items = tickedItems(m_data, communityId, fields.text("other3", 1000));

    PaymentLedger::OtherFeePayment payment{communityId, household.addressId, clerk.id, payType, {},
                                           0,           m_data.nowText()};
    for (const auto& item : items) {
        // The fee is stored with the payment, so a later change in the catalog leaves this record
        // alone.
        payment.itemsWithFees.emplace_back(item.id, item.fee);
        payment.amount += item.fee;
    }
    const std::int64_t id = m_data.payments.addOtherFeePayment(payment);
    const auto community = m_data.accounts.requireCommunity(communityId);
    return OperationReply::success(separator,
                                   {std::to_string(id), household.buildingName + household.unitName,
                                    household.fullAddress, household.resident, clerk.displayName,
                                    community.receiptNotes});
}
