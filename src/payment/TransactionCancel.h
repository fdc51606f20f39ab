#pragma once

#include <QString>

class Dialogs;
class JournalledService;
class QAbstractButton;
class QWidget;
struct BillState;
struct SessionInfo;

// "交易取消": withdraws the payment the service has just accepted, as long as its receipt has not
// been printed. The card terminal is not told: a card sale stays approved there.
class TransactionCancel {
public:
    // BitBtn10: "列印收據"; BitBtn17: "交易取消"; window's caption titles the messages.
    TransactionCancel(QAbstractButton& BitBtn10, QAbstractButton& BitBtn17, const BillState& state,
                      JournalledService& service, const SessionInfo& session, Dialogs& dialogs,
                      const QWidget& window);

    void BitBtn17Click();

private:
    void notice(const QString& text);

    QAbstractButton& m_bitBtn10;
    QAbstractButton& m_bitBtn17;
    const BillState& m_state;
    JournalledService& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
    const QWidget& m_window;
};
