/*
 * Undoes a fee payment after a chain of checks, each with its own message. Nothing is written
 * until the last check has passed; then the payment is marked and the household's paid-through
 * month restored.
 */
#include "CancelPaymentHandler.h"

#include "Refusal.h"
#include "ServiceData.h"

CancelPaymentHandler::CancelPaymentHandler(ServiceData& data)
    : m_data(data) {}

OperationReply CancelPaymentHandler::handle(const RequestFields& fields, char separator) {
    const auto clerk = m_data.accounts.requireAccount(fields.id("accountid"));
    const std::int64_t addressId = fields.id("addressid");
    const auto payment = m_data.payments.entry(fields.id("payID"));
    if (!payment) {
        throw Refusal("查無此筆交易。");
    }
    // The community comes from the stored payment, not from the request, so the clerk must serve
    // the place where the money was taken.
    if (!m_data.accounts.serves(clerk.id, payment->communityId)) {
        throw Refusal("此帳號沒有這個社區的權限。");
    }
    if (payment->addressId != addressId) {
        throw Refusal("交易與住戶地址不符。");
    }
    if (payment->kind != "fee") {
        throw Refusal("其他費用的交易無法取消。");
    }
    if (payment->cancelled) {
        throw Refusal("此筆交易已經取消。");
    }
    if (payment->printNumber) {
        throw Refusal("收據已列印，無法取消交易。");
    }
    // The household's paid-through month goes back to where this payment found it, which is
    // only right while no later payment stands on top of it.
    if (m_data.payments.hasLaterFeePayment(addressId, payment->id)) {
        throw Refusal("此住戶之後已有其他繳費，無法取消。");
    }
    // These two writes belong together: a payment cancelled without the month going back would
    // leave the household paid up for nothing.
    m_data.payments.cancel(payment->id, m_data.nowText());
    m_data.households.setPaidThrough(addressId, payment->previousPaidThrough);
    return OperationReply::success(separator, {"交易已取消"});
}
