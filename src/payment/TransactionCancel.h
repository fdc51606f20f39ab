#pragma once

#include <QString>

class Dialogs;
class FeeTab;
class JournalledService;
class QWidget;
struct BillState;
struct SessionInfo;

// "交易取消": withdraws the payment the service has just accepted, as long as its receipt has not
// been printed. The card terminal is not told: a card sale stays approved there.
class TransactionCancel {
public:
    // window's caption titles the messages.
    TransactionCancel(FeeTab& tab, const BillState& state, JournalledService& service,
                      const SessionInfo& session, Dialogs& dialogs, const QWidget& window);

    void BitBtn17Click();

private:
    void notice(const QString& text);

    FeeTab& m_tab;
    const BillState& m_state;
    JournalledService& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
    const QWidget& m_window;
};
