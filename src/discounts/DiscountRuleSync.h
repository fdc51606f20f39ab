#pragma once

#include <QString>

class DiscountRuleTable;
class Dialogs;
class FormFields;
class QWidget;
class ServiceClient;
struct SessionInfo;

// Keeps ClientDataSet1 and the service's rules together: loads the community's rules and sends
// every rule the clerk adds, changes or deletes at once. A refusal is shown and the local change
// stays; the next load brings the list back in line.
class DiscountRuleSync {
public:
    // window: the main window, whose title captions the notices.
    DiscountRuleSync(DiscountRuleTable& ClientDataSet1, ServiceClient& service,
                     const SessionInfo& session, Dialogs& dialogs, const QWidget& window);
    ~DiscountRuleSync();
    DiscountRuleSync(const DiscountRuleSync&) = delete;
    DiscountRuleSync& operator=(const DiscountRuleSync&) = delete;

    void LoadDiscountRules();
    // No rules, as before the first load; nothing is sent.
    void forgetRules();
    void ClientDataSet1BeforePost();
    void ClientDataSet1BeforeDelete();

private:
    FormFields fieldsFor(const QString& optType) const;
    void send(const FormFields& fields);
    void appendRules(const QString& json);

    DiscountRuleTable& m_rules;
    ServiceClient& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
    const QWidget& m_window;
    // Off while loading, so that loaded rules are not sent back.
    bool m_sending = true;
};
