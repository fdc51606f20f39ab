/*
 * Answers with the receipt number of a payment, taking a new one only on the first request. A
 * failed check throws Refusal, which the dispatcher turns into a rollback and a refusal reply.
 */
#include "PrintNumberHandler.h"

#include "Refusal.h"
#include "ServiceData.h"

PrintNumberHandler::PrintNumberHandler(ServiceData& data)
    : m_data(data) {}

OperationReply PrintNumberHandler::handle(const RequestFields& fields, char separator) {
    const auto community = m_data.accounts.requireCommunity(fields.id("communityid"));
    const auto payment = m_data.payments.entry(fields.id("payID"));
    if (!payment) {
        throw Refusal("查無此筆交易。");
    }
    if (payment->communityId != community.id) {
        throw Refusal("此筆交易不屬於本社區。");
    }
    if (payment->kind != "fee") {
        throw Refusal("其他費用的收據沒有收據編號。");
    }
    if (payment->cancelled) {
        throw Refusal("此筆交易已經取消，不能列印收據。");
    }
    if (payment->printNumber) {
        return OperationReply::success(separator, {*payment->printNumber});
    }
    // Both calls run inside the dispatcher's transaction, so a throw while storing the number also
    // rolls back what was written in taking it.
    const std::string number = m_data.accounts.takePrintNumber(community.id);
    m_data.payments.setPrintNumber(payment->id, number);
    return OperationReply::success(separator, {number});
}
