#pragma once

#include "access/CardUserRegistration.h"
#include "access/ControllerLink.h"
#include "access/NoticeRelay.h"
#include "billing/FeeCounter.h"
#include "billing/HouseholdPickers.h"
#include "dayclose/DayClosePage.h"
#include "dayclose/logic/BillRecheck.h"
#include "discounts/DiscountSettings.h"
#include "otherfees/OtherFeeCounter.h"
#include "patrol/PatrolCapture.h"
#include "payment/CardCheckout.h"
#include "payment/CashDrawer.h"
#include "payment/FeePosting.h"
#include "payment/JournalledService.h"
#include "payment/PaymentOnScreen.h"
#include "payment/RepeatedPaymentGuard.h"
#include "payment/TerminalLink.h"
#include "payment/TransactionCancel.h"
#include "platform/ui/PressOnce.h"
#include "receipts/printing/FeeReceiptPrinting.h"
#include "receipts/printing/OtherFeeReceiptPrinting.h"
#include "receipts/printing/PrinterReceiptOutput.h"
#include "shell/CounterSettings.h"
#include "shell/OutcomesToCheckNotice.h"

class Clock;
class ControllerTestTab;
class DayCloseTab;
class DeviceTestTab;
class Dialogs;
class DiscountTab;
class DoorAccessTab;
class FeeTab;
class OtherFeeSheet;
class PatrolTab;
class ProgramSettings;
class QMainWindow;
class QTabWidget;
class QTimer;
class ServiceClient;
class SurchargeTab;
struct MainState;
struct SessionInfo;

// The main window's tabs and the jobs behind them, wired to each other. They are many and the
// sign-in needs none of them, so the main window makes them once the sign-in is up or when
// something first asks for a tab.
class CounterTabs {
public:
    // What the tabs share with the main window that holds them.
    struct Window {
        QMainWindow& window; // its caption titles the notices
        QTabWidget& PageControl1;
        QTimer& TimerOther;
        MainState& state;
        ProgramSettings& settings;
        const QString& programFolder;
    };

    // Receipts go to the printer the settings name, or to receiptOutput when one is given. The
    // tabs are added to PageControl1 in the order the clerk sees them.
    CounterTabs(Window window, ServiceClient& service, SessionInfo& session, Dialogs& dialogs,
                const Clock& clock, ReceiptOutput* receiptOutput);
    CounterTabs(const CounterTabs&) = delete;
    CounterTabs& operator=(const CounterTabs&) = delete;

    FeeTab* const TabSheet1;
    DiscountTab* const TabSheet3;
    SurchargeTab* const TabSheet9;
    DeviceTestTab* const TabSheet2;
    DoorAccessTab* const TabSheet5;
    ControllerTestTab* const TabSheet4;
    PatrolTab* const TabSheet8;
    DayCloseTab* const TabSheetDayClose;

    // Tab 0 in front with the management-fee sheet, the fee tab's sheet headers hidden.
    void showFeeSheet();
    // The pickers, discount rules and other-fee items empty, as before the first sign-in.
    void forgetCommunity();
    void showDayClose();
    void PageControl1Change(int index);
    // A sign-out: a sale still waiting is abandoned (an approval after it is a charge to check,
    // never a posting under the next sign-in) and the fee tab is left as at the first start.
    void endPaymentInProgress();

    CounterSettings& settings() { return m_settings; }
    HouseholdPickers& pickers() { return m_pickers; }
    TerminalLink& terminal() { return m_terminal; }
    CashDrawer& drawer() { return m_drawer; }
    DiscountSettings& discounts() { return m_discounts; }
    OtherFeeCounter& otherFees() { return m_otherFees; }
    PatrolCapture& patrol() { return m_patrol; }
    OutcomesToCheckNotice& outcomesToCheck() { return m_outcomesToCheck; }

private:
    void addTabs();
    void connectPickers();
    void connectDrawer();
    void connectTerminal();
    void connectDoorController();
    void connectPayments();
    void connectOtherFees();
    void connectPatrol();
    void connectDayClose();
    void filterDigitBoxes();

    QMainWindow& m_window;
    QTabWidget& m_pages;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    OtherFeeSheet* m_otherFeeSheet; // TabSheet11 of the fee tab, bound to the other-fee table
    CounterSettings m_settings;
    HouseholdPickers m_pickers;
    TerminalLink m_terminal;
    ControllerLink m_controllerLink;
    CardUserRegistration m_cardUsers;
    NoticeRelay m_noticeRelay;
    CashDrawer m_drawer;
    DiscountSettings m_discounts;
    FeeCounter m_feeCounter;
    JournalledService m_journalledService;
    OtherFeeCounter m_otherFees;
    PaymentOnScreen m_paymentOnScreen;
    RepeatedPaymentGuard m_repeatedPayments;
    CardCheckout m_cardCheckout;
    FeePosting m_posting;
    TransactionCancel m_cancel;
    PrinterReceiptOutput m_printerOutput;
    OtherFeeReceiptPrinting m_otherFeePrinting;
    FeeReceiptPrinting m_printing;
    PatrolCapture m_patrol;
    BillRecheck m_billRecheck;
    DayClosePage m_dayClose;
    PressOnce m_pressOnce;
    OutcomesToCheckNotice m_outcomesToCheck;
};
