/*
 * Answers a bill query in steps that build on each other: check the clerk's access, find the
 * household, choose the months to propose, then let BillStatement format the reply. It only reads;
 * nothing is stored for the proposal.
 */
#include "BillQueryHandler.h"

#include "BillStatement.h"
#include "MonthNumber.h"
#include "ServiceData.h"

BillQueryHandler::BillQueryHandler(ServiceData& data)
    : m_data(data) {}

OperationReply BillQueryHandler::handle(const RequestFields& fields, char separator) {
    const std::int64_t communityId = fields.id("communityid");
    const auto clerk = m_data.accounts.requireAccess(fields.id("accountid"), communityId);
    const auto community = m_data.accounts.requireCommunity(communityId);
    // The counter's date decides which months are due.
    const QDateTime payDate = fields.dateTime("billpaydate", "yyyy-MM-dd HH:mm:ss");
    const BillTarget target = BillTarget::resolve(m_data, communityId, fields);
    const int months = target.proposedMonths(MonthNumber::of(payDate.date()));
    const int first = target.firstUnpaidMonth();
    // Both ends of the range count: with first 101 and 3 months it asks for 101 to 103.
    const double monthDiscount =
        m_data.discounts.monthDiscount(communityId, first, first + months - 1);
    return OperationReply::success(
        separator,
        BillStatement::fields({community, clerk, target, m_data.discounts.rules(communityId),
                               months, monthDiscount}));
}
