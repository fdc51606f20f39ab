#pragma once

#include "billing/BillParts.h"
#include "billing/ConfirmationText.h"

#include <QStringList>

class BillReply;
class Clock;
class Dialogs;
class DiscountRuleTable;
class FeeAmounts;
class HouseholdChoiceBox;
class ManagementFeeSheet;
class PayButtons;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class ReceiptRecord;
class ServiceClient;
struct BillState;
struct SessionInfo;

// Fetches what a household owes, for the household chosen in the pickers or for a scanned bill
// barcode, and sets up the counter for it: the confirmation text, the month list, the state, the
// amount due, the three receipt copies and the A4 receipt's barcode and notes.
class BillQuery {
public:
    // The controls the query reads and fills.
    struct Screen {
        QTabWidget& PageControl3;
        ManagementFeeSheet& TabSheet10;
        QLineEdit& Edit1;                    // the bill barcode
        const HouseholdChoiceBox& GroupBox4; // the pickers, for the chosen household
        QPlainTextEdit& Memo2;               // the confirmation text
        const QWidget& window;               // its caption titles the notices
    };

    BillQuery(Screen screen, BillParts bill, const ServiceClient& service,
              const SessionInfo& session, Dialogs& dialogs, const Clock& clock);

    // "查管理費": the household chosen in the pickers.
    void BitBtn2Click();
    // The key pressed in the barcode box or the coupon barcode box; Enter (13) queries the bill
    // barcode in Edit1.
    void Edit1KeyDown(int key);

private:
    void query(bool byBarcode);
    void takeBill(const BillReply& reply);
    void showBillLines(const BillReply& reply);
    void fillMonthList(const QStringList& months);
    QString displayedAdjustmentLine();
    void fillReceipts(const BillReply& reply, const QString& adjustments);
    void notice(const QString& text);

    Screen m_screen;
    BillParts m_bill;
    const ServiceClient& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    ConfirmationText m_memo;
};
