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
#include "payment/TerminalLink.h"
#include "payment/TransactionCancel.h"
#include "platform/sys/ProgramSettings.h"
#include "platform/ui/PressOnce.h"
#include "receipts/printing/FeeReceiptPrinting.h"
#include "receipts/printing/OtherFeeReceiptPrinting.h"
#include "receipts/printing/PrinterReceiptOutput.h"
#include "shell/CounterSettings.h"
#include "shell/MainState.h"
#include "shell/OutcomesToCheckNotice.h"
#include "shell/ProgramUpdate.h"
#include "shell/RunningProgram.h"
#include "signin/SignInHost.h"

#include <QMainWindow>
#include <QTimer>
#include <array>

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
class QLabel;
class QStatusBar;
class QTabWidget;
class ServiceClient;
class SurchargeTab;
struct SessionInfo;

// The main window: the tabs, the start-up that runs each time it is shown, the settings and the
// shutdown. It composes the jobs of the tabs and holds no job logic of its own.
class TMainForm : public QMainWindow, public SignInHost {
    Q_OBJECT

public:
    // Receipts go to the printer the settings name, or to receiptOutput when one is given.
    TMainForm(SessionInfo& session, ServiceClient& service, Dialogs& dialogs, const Clock& clock,
              const QString& programFolder, RunningProgram program,
              ReceiptOutput* receiptOutput = nullptr);

    void FormShow();
    void FormActivate();
    void BitBtn9Click();
    void BitBtn15Click();
    void PageControl1Change(int index);
    // Brings the tab "日結" to the front, showing the day picked in its calendar.
    void showDayClose();
    // 300 ms after the last tick change: closes the window once a new version is fetched,
    // otherwise recounts the ticked other fees.
    void TimerOtherTimer();

    QLabel* statusPanel(int index) const { return m_panels.at(static_cast<size_t>(index)); }
    MainState& state() { return m_state; }

    QTabWidget* PageControl1;
    QStatusBar* StatusBar1;
    FeeTab* TabSheet1;
    DiscountTab* TabSheet3;
    SurchargeTab* TabSheet9;
    DeviceTestTab* TabSheet2;
    DoorAccessTab* TabSheet5;
    ControllerTestTab* TabSheet4;
    PatrolTab* TabSheet8;
    DayCloseTab* TabSheetDayClose;
    QTimer TimerOther;

    // SignInHost
    void showAccount(const QString& companyName, const QString& accountName) override;
    void setOverdueDiscount(bool on) override;
    void showMainWindow() override;
    void closeMainWindow() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildStatusBar();
    void connectPickers();
    void connectDrawer();
    void connectTerminal();
    void connectDoorController();
    void connectPayments();
    void connectOtherFees();
    void connectPatrol();
    void connectDayClose();
    void filterDigitBoxes();
    void signInAndLoad();
    void openSignIn();
    void FormClose(QCloseEvent* event);

    SessionInfo& m_session;
    ServiceClient& m_service;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    // Read once here, before any job that needs it is made; the jobs and the sign-in share it.
    ProgramSettings m_programSettings;
    MainState m_state;
    OtherFeeSheet* m_otherFeeSheet; // TabSheet11 of the fee tab, bound to m_state.cds_other_
    ProgramUpdate m_update;
    std::array<QLabel*, 4> m_panels{};
    CounterSettings m_settings;
    // Settings are written back only after this run read them: a close before any sign-in
    // would otherwise overwrite the stored ports and addresses with empty boxes.
    bool m_settingsRead = false;
    HouseholdPickers m_pickers;
    TerminalLink m_terminal;
    ControllerLink m_controllerLink;
    CardUserRegistration m_cardUsers;
    NoticeRelay m_noticeRelay;
    CardCheckout m_cardCheckout;
    CashDrawer m_drawer;
    DiscountSettings m_discounts;
    FeeCounter m_feeCounter;
    JournalledService m_journalledService;
    OtherFeeCounter m_otherFees;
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
