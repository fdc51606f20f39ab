#include "discounts/DiscountRuleSync.h"

#include "discounts/DiscountRuleTable.h"
#include "platform/sys/Money.h"
#include "platform/ui/ErrorGuard.h"
#include "service/FormFields.h"
#include "service/JsonField.h"
#include "service/NumberText.h"
#include "service/ServiceClient.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "service/ShowNotice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopedValueRollback>
#include <QWidget>
#include <stdexcept>

namespace {

const QString kPath = QStringLiteral("pc_manageFeeDiscount.php");

// A field's value as the service reads it: integers in decimal, the factor with up to fifteen
// significant digits and no trailing zeros; empty for an empty field, which is then not sent.
QString wireText(const Field& field) {
    if (field.IsNull())
        return {};
    if (field.DataType() == FieldType::Float)
        return QString::number(field.AsFloat(), 'g', 15);
    return QString::number(field.AsInteger());
}

} // namespace

DiscountRuleSync::DiscountRuleSync(DiscountRuleTable& ClientDataSet1, ServiceClient& service,
                                   const SessionInfo& session, Dialogs& dialogs,
                                   const QWidget& window)
    : m_rules(ClientDataSet1)
    , m_service(service)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_window(window) {
    m_rules.BeforePost = [this](MemoryTable&) { ClientDataSet1BeforePost(); };
    m_rules.BeforeDelete = [this](MemoryTable&) { ClientDataSet1BeforeDelete(); };
}

DiscountRuleSync::~DiscountRuleSync() {
    m_rules.BeforePost = nullptr;
    m_rules.BeforeDelete = nullptr;
}

FormFields DiscountRuleSync::fieldsFor(const QString& optType) const {
    FormFields fields{{QStringLiteral("communityid"), m_session.CommunityId},
                      {QStringLiteral("accountid"), m_session.AccountId}};
    if (optType == u"I" || optType == u"U") {
        fields.set(QStringLiteral("discMonth"),
                   wireText(m_rules.FieldByName(DiscountRuleTable::kMonths)));
        fields.set(QStringLiteral("discRate"),
                   wireText(m_rules.FieldByName(DiscountRuleTable::kRate)));
        fields.set(QStringLiteral("discKind"),
                   wireText(m_rules.FieldByName(DiscountRuleTable::kKind)));
    }
    fields.set(QStringLiteral("optType"), optType);
    if (optType != u"Q")
        fields.set(QStringLiteral("id"), wireText(m_rules.FieldByName(DiscountRuleTable::kId)));
    return fields;
}

void DiscountRuleSync::send(const FormFields& fields) {
    const ServiceReply reply = m_service.ServicePost(kPath, fields, kLineFeed);
    if (reply.refused())
        ShowNotice(m_dialogs, reply.message(), m_window.windowTitle());
}

void DiscountRuleSync::ClientDataSet1BeforePost() {
    if (!m_sending)
        return;
    send(fieldsFor(m_rules.State() == TableState::Insert ? QStringLiteral("I")
                                                         : QStringLiteral("U")));
}

void DiscountRuleSync::ClientDataSet1BeforeDelete() {
    if (!m_sending)
        return;
    send(fieldsFor(QStringLiteral("D")));
}

void DiscountRuleSync::LoadDiscountRules() {
    const ServiceReply reply =
        m_service.ServicePost(kPath, fieldsFor(QStringLiteral("Q")), kLineFeed);
    if (reply.refused()) {
        ShowNotice(m_dialogs, reply.message(), m_window.windowTitle());
        return;
    }
    if (reply.count() < 2)
        return;
    // Rules read from the service are not sent back to it, however the load ends.
    const QScopedValueRollback sendingOff(m_sending, false);
    runNoticing(m_dialogs, m_window.windowTitle(), QStringLiteral("填折扣："), [&] {
        try {
            appendRules(reply.field(1));
        } catch (...) {
            m_rules.Cancel(); // the rule being read is not kept
            throw;
        }
    });
}

void DiscountRuleSync::forgetRules() {
    if (m_rules.Active()) {
        m_rules.Cancel();
        m_rules.EmptyDataSet();
    }
}

void DiscountRuleSync::appendRules(const QString& json) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw std::runtime_error(parseError.errorString().toStdString());
    if (!document.isArray())
        throw std::runtime_error("折扣資料不是 JSON 陣列");
    forgetRules();
    if (!m_rules.Active())
        m_rules.CreateDataSet();
    for (const QJsonValue rule : document.array()) {
        m_rules.Append();
        m_rules.FieldByName(DiscountRuleTable::kMonths)
            .SetValue(NumberText::whole(JsonField(rule, QStringLiteral("折扣月數"))));
        m_rules.FieldByName(DiscountRuleTable::kRate)
            .SetValue(NumberText::real(JsonField(rule, QStringLiteral("折扣")), u"數字"));
        m_rules.FieldByName(DiscountRuleTable::kKind)
            .SetValue(Money::roundHalfEven(
                NumberText::real(JsonField(rule, QStringLiteral("種類")), u"數字")));
        m_rules.FieldByName(DiscountRuleTable::kId)
            .SetValue(NumberText::whole(JsonField(rule, QStringLiteral("id"))));
        m_rules.Post();
    }
}
