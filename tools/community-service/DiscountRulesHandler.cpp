#include "DiscountRulesHandler.h"

#include "BillTarget.h"
#include "JsonArrayText.h"
#include "Refusal.h"
#include "ServiceData.h"

#include <QJsonObject>

namespace {

// The stored rule named by "id", which must belong to the community.
DiscountBook::Rule ownRule(const ServiceData& data, std::int64_t communityId,
                           const RequestFields& fields) {
    if (!fields.optionalId("id")) {
        throw Refusal("缺少折扣規則編號，請重新載入折扣設定後再操作。");
    }
    const auto rule = data.discounts.rule(fields.id("id"));
    if (!rule) {
        throw Refusal("查無此折扣規則。");
    }
    // Rule ids are looked up across all communities, so without this test an account could change
    // another community's rule by sending its id.
    if (rule->communityId != communityId) {
        throw Refusal("此折扣規則不屬於本社區。");
    }
    return *rule;
}

// The months, rate and kind of an added or changed rule; one rule per month count.
DiscountBook::Rule ruleFromFields(const ServiceData& data, std::int64_t communityId,
                                  std::int64_t id, const RequestFields& fields) {
    const DiscountBook::Rule rule{
        id, communityId, fields.integer("discMonth", 1, BillTarget::maxMonths),
        fields.number("discRate", 0.01, 1), fields.integer("discKind", 1, 2)};
    // The rule's own id is left out, so a change may keep its month count: rule 7 for 12 months
    // can get a new rate, but a second rule for 12 months is refused. FeePaymentHandler relies on
    // this when it looks up a rate by months alone.
    if (data.discounts.ruleForMonths(communityId, rule.months, id)) {
        throw Refusal("本社區已有 " + std::to_string(rule.months) + " 個月的折扣規則。");
    }
    return rule;
}

} // namespace

DiscountRulesHandler::DiscountRulesHandler(ServiceData& data)
    : m_data(data) {}

OperationReply DiscountRulesHandler::handle(const RequestFields& fields, char separator) {
    const std::int64_t communityId = fields.id("communityid");
    m_data.accounts.requireAccess(fields.id("accountid"), communityId);
    const std::string operation = fields.choice("optType", {"Q", "I", "U", "D"});
    if (operation == "Q") {
        QJsonArray array;
        for (const auto& rule : m_data.discounts.rules(communityId)) {
            array.append(QJsonObject{{"折扣月數", static_cast<qint64>(rule.months)},
                                     {"折扣", rule.rate},
                                     {"種類", static_cast<qint64>(rule.kind)},
                                     {"id", static_cast<qint64>(rule.id)}});
        }
        return OperationReply::success(separator, {JsonArrayText::of(array)});
    }
    if (operation == "I") {
        // Id 0 stands for a rule not yet stored; addRule ignores it and returns the id the
        // database gave.
        const auto id = m_data.discounts.addRule(ruleFromFields(m_data, communityId, 0, fields));
        return OperationReply::success(separator, {std::to_string(id)});
    }
    const auto stored = ownRule(m_data, communityId, fields);
    if (operation == "U") {
        // Only the id comes from the stored rule. Months, rate and kind are all taken from the
        // request, so a change replaces the three together.
        m_data.discounts.updateRule(ruleFromFields(m_data, communityId, stored.id, fields));
        return OperationReply::success(separator, {"折扣規則已修改"});
    }
    m_data.discounts.deleteRule(stored.id);
    return OperationReply::success(separator, {"折扣規則已刪除"});
}
