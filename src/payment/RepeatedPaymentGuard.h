#pragma once

class Dialogs;
class JournalledService;
class QWidget;
struct PaymentOrder;
struct SessionInfo;

// Keeps the counter from taking a payment again while an earlier one for the same household and
// kind may stand posted. The journal says which are open, so this holds across a sign-out and a
// restart. The clerk may settle the earlier one at the counter: the question names it, No is its
// default, and a Yes is kept in the journal as the clerk's mark "未入帳", as the day close keeps
// it.
class RepeatedPaymentGuard {
public:
    RepeatedPaymentGuard(JournalledService& service, const SessionInfo& session, Dialogs& dialogs,
                         const QWidget& window);

    // True when nothing stands in the way, or the clerk has settled what did. Throws
    // std::runtime_error when the journal cannot be read or take the mark: nothing may then be
    // taken.
    bool mayTake(const PaymentOrder& order);

private:
    JournalledService& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
    const QWidget& m_window;
};
