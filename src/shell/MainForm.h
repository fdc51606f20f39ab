#pragma once

#include "platform/sys/ProgramSettings.h"
#include "shell/CounterTabs.h"
#include "shell/MainState.h"
#include "shell/ProgramUpdate.h"
#include "shell/RunningProgram.h"
#include "signin/SignInHost.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>

class Clock;
class Dialogs;
class QLabel;
class QStatusBar;
class QTabWidget;
class ReceiptOutput;
class ServiceClient;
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

    // The tabs and their jobs, made here on the first call.
    CounterTabs& tabs();
    FeeTab* TabSheet1() { return tabs().TabSheet1; }
    DiscountTab* TabSheet3() { return tabs().TabSheet3; }
    SurchargeTab* TabSheet9() { return tabs().TabSheet9; }
    DeviceTestTab* TabSheet2() { return tabs().TabSheet2; }
    DoorAccessTab* TabSheet5() { return tabs().TabSheet5; }
    ControllerTestTab* TabSheet4() { return tabs().TabSheet4; }
    PatrolTab* TabSheet8() { return tabs().TabSheet8; }
    DayCloseTab* TabSheetDayClose() { return tabs().TabSheetDayClose; }
    // The tab control with its tabs.
    QTabWidget* PageControl1();

    QStatusBar* StatusBar1;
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
    void enablePrinting();
    void signInAndLoad();
    void openSignIn();
    void FormClose(QCloseEvent* event);

    QTabWidget* m_pages; // PageControl1, empty until the tabs are made
    SessionInfo& m_session;
    ServiceClient& m_service;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    // Read once here, before any job that needs it is made; the jobs and the sign-in share it.
    ProgramSettings m_programSettings;
    MainState m_state;
    QString m_programFolder;
    ReceiptOutput* m_receiptOutput;
    ProgramUpdate m_update;
    std::array<QLabel*, 4> m_panels{};
    // Settings are written back only after this run read them: a close before any sign-in
    // would otherwise overwrite the stored ports and addresses with empty boxes.
    bool m_settingsRead = false;
    // The print button starts enabled without an update check; the fee tab may come later.
    bool m_printingStartsEnabled = false;
    std::unique_ptr<CounterTabs> m_tabs;
};
