#include "discounts/DiscountRuleSync.h"

#include "discounts/DiscountRuleTable.h"
#include "platform/sys/Money.h"
#include "platform/ui/ErrorGuard.h"
#include "service/common.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWidget>
#include <stdexcept>

namespace {

const QString kPath = QStringLiteral("pc_manageFeeDiscount.php");

[[noreturn]] void notA(const char* what, const QString& text) {
    throw std::runtime_error(
        QStringLiteral("'%1' 不是有效的%2").arg(text, QString::fromUtf8(what)).toStdString());
}

int integerOf(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        notA("整數", text);
    return value;
}

double numberOf(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        notA("數字", text);
    return value;
}

// A field's value as the service reads it: integers in decimal, the factor with up to fifteen
// significant digits and no trailing zeros; empty for an empty field, which is then not sent.
QString wireText(const Field& field) {
    if (field.IsNull())
        return {};
    if (field.DataType() == FieldType::Float)
        return QString::number(field.AsFloat(), 'g', 15);
    return QString::number(field.AsInteger());
}

// Sending is switched off for as long as this lives, whatever way the load ends.
class SendingOff {
public:
    explicit SendingOff(bool& sending)
        : m_sending(sending) {
        m_sending = false;
    }
    ~SendingOff() { m_sending = true; }
    SendingOff(const SendingOff&) = delete;
    SendingOff& operator=(const SendingOff&) = delete;

private:
    bool& m_sending;
};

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
    const SendingOff sendingOff(m_sending);
    runNoticing(m_dialogs, m_window.windowTitle(), QStringLiteral("填折扣："), [&] {
        try {
            appendRules(reply.field(1));
        } catch (...) {
            m_rules.Cancel(); // the rule being read is not kept
            throw;
        }
    });
}

void DiscountRuleSync::appendRules(const QString& json) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw std::runtime_error(parseError.errorString().toStdString());
    if (!document.isArray())
        throw std::runtime_error("折扣資料不是 JSON 陣列");
    if (m_rules.Active()) {
        m_rules.Cancel();
        m_rules.EmptyDataSet();
    } else {
        m_rules.CreateDataSet();
    }
    for (const QJsonValue rule : document.array()) {
        m_rules.Append();
        m_rules.FieldByName(DiscountRuleTable::kMonths)
            .SetValue(integerOf(JsonField(rule, QStringLiteral("折扣月數"))));
        m_rules.FieldByName(DiscountRuleTable::kRate)
            .SetValue(numberOf(JsonField(rule, QStringLiteral("折扣"))));
        m_rules.FieldByName(DiscountRuleTable::kKind)
            .SetValue(Money::roundHalfEven(numberOf(JsonField(rule, QStringLiteral("種類")))));
        m_rules.FieldByName(DiscountRuleTable::kId)
            .SetValue(integerOf(JsonField(rule, QStringLiteral("id"))));
        m_rules.Post();
    }
}
