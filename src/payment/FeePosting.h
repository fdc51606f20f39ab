#pragma once

#include "payment/CardSale.h"
#include "payment/DrawerKick.h"

#include <QList>
#include <QString>

class CashDrawer;
class Clock;
class Dialogs;
class FeeAmounts;
class JournalledService;
class ManagementFeeSheet;
class OtherFeePayment;
class PayButtons;
class QAbstractButton;
class QTabWidget;
class QWidget;
class ReceiptRecord;
struct BillState;
struct SessionInfo;

// The pay buttons of the fee tab: the clerk confirms the way of paying, the drawer opens, the pay
// date is asked for where the way of paying has one of its own, and the payment is posted: the
// bill of the fee sheet, or the ticked other fees when their page is in front.
class FeePosting {
public:
    struct Parts {
        ManagementFeeSheet& TabSheet10; // the boxes posted, the pay date and its calendar
        const QTabWidget& PageControl3; // which sheet is in front
        const FeeAmounts& amounts;      // the amount due
        PayButtons& buttons;
        BillState& state;
        ReceiptRecord& cds_main_;
        CashDrawer& drawer;
        OtherFeePayment& otherFees; // what the buttons pay when the other-fee page is in front
        const QWidget& window;      // its caption titles every message
    };

    FeePosting(Parts parts, JournalledService& service, const SessionInfo& session,
               Dialogs& dialogs, const Clock& clock);

    // The pay buttons' handler. A press while a payment is under way is ignored.
    void BitBtn5Click(QAbstractButton* sender);
    // The card terminal's hand-over of an approved sale: posted like a press of its card button
    // while the screen still shows the same unpaid bill, household, months and amount (or the
    // same household, ticked other fees and sum); otherwise,
    // and when the clerk cancels its confirmation, the clerk is warned that the card was charged
    // and nothing posted, and the journal keeps the charge to check. An approval arriving while a
    // payment is under way is taken up once that payment is done, so none is dropped unseen.
    void CardApproved(const CardSale& sale);
    // Posts the bill of the fee sheet as paid by the pay type. False when the payment is surely
    // not posted (refused, or not sent); true when accepted or when the reply was lost.
    bool PostFeePayment(int payType, const QString& cardResponse = {});

private:
    // sale: the approved card sale being posted, if any.
    void takePayment(QAbstractButton& sender, const CardSale* sale);
    void takeApproval(const CardSale& sale);
    DrawerKick paymentKick(int payType, const CardSale* sale) const;
    void takeDeferredApprovals();
    // Why the sale cannot be posted now; empty when the screen shows its bill unpaid.
    QString whyNotPostable(const CardSale& sale) const;
    QString whyOtherFeesNotPostable(const CardSale& sale) const;
    void reportUnposted(const CardSale& sale, const QString& reason);
    // Shows the pay date panel with the calendar open and waits, with the window usable, until
    // the calendar closes; without the panel it only lets the window catch up.
    void waitForPayDate();
    bool feeSheetInFront() const;
    void notice(const QString& text);

    Parts m_parts;
    JournalledService& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    bool m_busy = false;
    QList<CardSale> m_deferredApprovals;
};
