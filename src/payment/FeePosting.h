#pragma once

#include "billing/PayButtons.h"

#include <QString>

class CashDrawer;
class Clock;
class Dialogs;
class FeeTab;
class JournalledService;
class QAbstractButton;
class QWidget;
class ReceiptRecord;
struct BillState;
struct SessionInfo;

// The pay buttons of the fee tab: the clerk confirms the way of paying, the drawer opens, the pay
// date is asked for where the way of paying has one of its own, and the payment is posted.
class FeePosting {
public:
    struct Parts {
        FeeTab& tab;
        BillState& state;
        ReceiptRecord& cds_main_;
        CashDrawer& drawer;
        const QWidget& window; // its caption titles every message
    };

    FeePosting(Parts parts, JournalledService& service, const SessionInfo& session,
               Dialogs& dialogs, const Clock& clock);

    // The pay buttons' handler, and the card terminal's hand-over with the card button that sold.
    // A press while a payment is under way is ignored; a card approval arriving then is taken up
    // once that payment is done, so a sale approved on the terminal is never dropped unseen.
    void BitBtn5Click(QAbstractButton* sender);
    // Posts the bill of the fee sheet as paid by the pay type.
    void PostFeePayment(int payType, const QString& cardResponse = {});

    // The pay type each button posts.
    static int payTypeOf(const QAbstractButton& sender);

private:
    void takePayment(QAbstractButton& sender);
    // Shows the pay date panel with the calendar open and waits, with the window usable, until
    // the calendar closes; without the panel it only lets the window catch up.
    void waitForPayDate();
    void notice(const QString& text);

    Parts m_parts;
    JournalledService& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    PayButtons m_buttons;
    bool m_busy = false;
    QAbstractButton* m_deferredApproval = nullptr;
};
