#pragma once

#include "payment/CardSale.h"
#include "payment/PaymentOrder.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class CashDrawer;
class Clock;
class Dialogs;
class JournalledService;
class ManagementFeeSheet;
class OtherFeePayment;
class PayButtons;
class PaymentOnScreen;
class QAbstractButton;
class QWidget;
class ReceiptRecord;
class RepeatedPaymentGuard;
class ServiceReply;
struct BillState;
struct SessionInfo;

// The pay buttons of the fee tab, the one way every payment is taken: the order on screen is
// gathered and checked, the clerk confirms the way of paying, the drawer opens, the pay date is
// asked for where the way of paying has one of its own, the screen is checked once more, and the
// order is journalled, posted and its outcome shown. Management fees and other fees alike.
class FeePosting {
public:
    struct Parts {
        ManagementFeeSheet& TabSheet10; // the pay date and its calendar
        // Where the clerk could choose another household or months while the calendar is open.
        QWidget& BarcodeBox;
        QWidget& GroupBox4;
        PaymentOnScreen& screen;
        PayButtons& buttons;
        BillState& state;
        ReceiptRecord& cds_main_;
        CashDrawer& drawer;
        OtherFeePayment& otherFees;
        RepeatedPaymentGuard& repeats;
        const QWidget& window; // its caption titles every message
    };

    FeePosting(Parts parts, JournalledService& service, const SessionInfo& session,
               Dialogs& dialogs, const Clock& clock);

    // The pay buttons' handler. A press while a payment is under way is ignored.
    void BitBtn5Click(QAbstractButton* sender);
    // The card terminal's hand-over of an approved sale: posted like a press of its card button
    // while the screen still shows the same unpaid order (household, bill or ticks, amount);
    // otherwise, and when the clerk cancels its confirmation, the clerk is warned that the card
    // was charged and nothing posted, and the journal keeps the charge to check. An approval
    // arriving while a payment is under way is taken up once that payment is done, so none is
    // dropped unseen.
    void CardApproved(const CardSale& sale);

private:
    // sale: the approved card sale being posted, if any.
    void takePayment(QAbstractButton& sender, const CardSale* sale);
    void takeApproval(const CardSale& sale);
    void takeDeferredApprovals();
    // The order on screen when it may be taken and charges what expected does (if given);
    // otherwise the clerk is told why, or warned of the charged card, and nothing is returned.
    std::optional<PaymentOrder> payableOrder(const CardSale* sale, const PaymentOrder* expected);
    bool confirmed(const QAbstractButton& sender, const PaymentOrder& order);
    // The payment date: the calendar's pick where the way of paying has a day of its own, else
    // the moment the bill was queried.
    QDateTime payDate(bool calendar);
    // Posts the order; false when it is surely not posted (refused, or not sent).
    bool post(const PaymentOrder& order, int payType, const QDateTime& payDate,
              const QString& cardResponse);
    void takeOutcome(const PaymentOrder& order, int payType, const ServiceReply& reply);
    void reportUnposted(const CardSale& sale, const QString& reason);
    void notice(const QString& text);

    Parts m_parts;
    JournalledService& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    bool m_busy = false;
    QList<CardSale> m_deferredApprovals;
};
