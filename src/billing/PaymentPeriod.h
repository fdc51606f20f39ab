#pragma once

#include "billing/BillParts.h"
#include "billing/ConfirmationText.h"

class Clock;
class Dialogs;
class DiscountRuleTable;
class FeeAmounts;
class PayButtons;
class QAbstractButton;
class QCheckBox;
class QPlainTextEdit;
class QWidget;
class TQComboBox;
class ReceiptRecord;
class ServiceClient;
struct BillState;
struct SessionInfo;

// The clerk's choice of how many months the household pays: the month discount the service
// reports for the period, the factor of the discount rules (lost by a late payer unless the
// community grants it), and the amount, confirmation text and receipt copies that follow.
class PaymentPeriod {
public:
    // The controls the month choice reads and rewrites.
    struct Screen {
        QAbstractButton& BitBtn2; // "查管理費", which waits for the pickers to change
        const TQComboBox& QComboBox4;
        QPlainTextEdit& Memo2; // the confirmation text
        const QWidget& window; // its caption titles the notices
    };

    PaymentPeriod(Screen screen, BillParts bill, const ServiceClient& service,
                  const SessionInfo& session, Dialogs& dialogs, const Clock& clock);

    // Raises when the month discount or the start month is not readable, when the confirmation
    // text lacks the bill's lines or when the discount rules were never loaded; the bill then
    // stays unpayable until a choice or a query completes it.
    void QComboBox4Change();

private:
    void takeFactor();
    void rewriteAmountLine();

    Screen m_screen;
    BillParts m_bill;
    const ServiceClient& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    ConfirmationText m_memo;
};
