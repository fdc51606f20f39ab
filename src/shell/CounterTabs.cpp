/*
 * Builds the counter window's tab pages and the helpers behind them, and connects the two. The
 * helpers share state: several receive the same MainState fields, controls and
 * m_journalledService, so what one changes the next one reads. A press on a page's button ends in
 * a helper's method; a card payment goes by way of m_terminal, whose CardApproved signal brings it
 * to m_posting. The remaining methods bring a page to the front, drop a payment or a community's
 * data, and react to a tab change.
 */
#include "shell/CounterTabs.h"

#include "access/ControllerTestTab.h"
#include "access/DoorAccessTab.h"
#include "billing/AmountBox.h"
#include "billing/BarcodeEntry.h"
#include "billing/FeeTab.h"
#include "billing/HouseholdChoiceBox.h"
#include "billing/ManagementFeeSheet.h"
#include "controls/TQComboBox.h"
#include "controls/TQEdit.h"
#include "dayclose/DayCloseTab.h"
#include "discounts/DiscountTab.h"
#include "discounts/SurchargeTab.h"
#include "otherfees/OtherFeeSheet.h"
#include "patrol/PatrolTab.h"
#include "payment/DeviceTestTab.h"
#include "payment/PayMethods.h"
#include "payment/PaymentJournal.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ErrorGuard.h"
#include "shell/MainState.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

// Members are constructed in their declaration order, whatever the order written here, and this
// list leans on it: the pages must exist before a helper takes their controls, and m_feeCounter
// before m_otherFees, whose arguments call payButtons() on it. Posting, cancelling and printing go
// through m_journalledService instead of service, and the day close takes its journal from that
// same object. A null receiptOutput selects m_printerOutput for m_otherFeePrinting and m_printing
// alike, so both print to the same place.
CounterTabs::CounterTabs(Window window, ServiceClient& service, SessionInfo& session,
                         Dialogs& dialogs, const Clock& clock, ReceiptOutput* receiptOutput)
    : TabSheet1(new FeeTab)
    , TabSheet3(new DiscountTab)
    , TabSheet9(new SurchargeTab)
    , TabSheet2(new DeviceTestTab)
    , TabSheet5(new DoorAccessTab(dialogs))
    , TabSheet4(new ControllerTestTab)
    , TabSheet8(new PatrolTab)
    , TabSheetDayClose(new DayCloseTab)
    , m_window(window.window)
    , m_pages(window.PageControl1)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_otherFeeSheet(new OtherFeeSheet(window.state.cds_other_, dialogs))
    , m_settings({TabSheet2->Edit2, TabSheet2->Edit6, TabSheet4->Edit8, TabSheet4->Edit9,
                  TabSheet2->QComboBox7, TabSheet1->RadioButton3, TabSheet1->RadioButton4,
                  TabSheet5->CheckBox1, TabSheet5->Edit17, TabSheet8->Edit18, TabSheet2->CheckBox3,
                  TabSheet2->CheckBox4})
    , m_pickers(*TabSheet1->GroupBox4, service, session, dialogs)
    , m_terminal({*TabSheet2->Edit2, *TabSheet2->Memo1, window.state.gb_Check,
                  window.state.gt_State, m_window},
                 window.settings, dialogs, clock)
    , m_controllerLink(
          {*TabSheet4->Edit8, *TabSheet4->Edit9, *TabSheet4->Memo3, window.state.gi_TID})
    , m_cardUsers({*TabSheet5->Edit10, *TabSheet5->Edit14, *TabSheet5->Edit15,
                   *TabSheet5->QComboBox8, *TabSheet5->Edit16},
                  m_controllerLink)
    , m_noticeRelay({*TabSheet5->Button7, *TabSheet5->CheckBox1, *TabSheet5->Edit17,
                     *TabSheet5->Timer1, window.state.fd_Notify_, m_window},
                    m_controllerLink, service, session, dialogs)
    , m_drawer(*TabSheet2->Edit6, *TabSheet2->Memo1, window.settings)
    , m_discounts(*TabSheet3, window.state.ClientDataSet1, service, session, dialogs, m_window)
    , m_feeCounter({*TabSheet1, window.state, window.state.cds_main_, window.state.ClientDataSet1,
                    *TabSheet3->CheckBox2, m_window},
                   service, session, dialogs, clock)
    , m_journalledService(service, session, PaymentJournal::pathIn(window.programFolder), clock)
    , m_otherFees({window.state.cds_other_, *m_otherFeeSheet, *TabSheet1->PageControl3,
                   *TabSheet1->GroupBox4, *TabSheet1->Amounts->Edit3, m_feeCounter.payButtons(),
                   window.TimerOther, window.state, window.state.gs_Other3,
                   window.state.otherFeeReceipt, m_window},
                  service, session, dialogs, clock)
    , m_paymentOnScreen({*TabSheet1->TabSheet10, *TabSheet1->PageControl3, m_feeCounter.amounts(),
                         window.state, m_otherFees})
    , m_repeatedPayments(m_journalledService, session, dialogs, m_window)
    , m_cardCheckout(m_terminal, m_paymentOnScreen, m_repeatedPayments, dialogs, m_window)
    , m_posting({*TabSheet1->TabSheet10, *TabSheet1->BarcodeBox, *TabSheet1->GroupBox4,
                 m_paymentOnScreen, m_feeCounter.payButtons(), window.state, window.state.cds_main_,
                 m_drawer, m_otherFees, m_repeatedPayments, m_window},
                m_journalledService, session, dialogs, clock)
    , m_cancel(*TabSheet1->BitBtn10, *TabSheet1->BitBtn17, window.state, m_journalledService,
               session, dialogs, m_window)
    , m_printerOutput(window.settings, m_window, dialogs)
    , m_otherFeePrinting(
          {*TabSheet1->RadioButton3, window.state.cds_other_, *TabSheet1->Amounts->Edit3,
           *TabSheet1->TabSheet10->Edit7, window.state.otherFeeReceipt, *TabSheet2->QComboBox7,
           *TabSheet2->CheckBox3, *TabSheet2->CheckBox4},
          session, window.settings, receiptOutput ? *receiptOutput : m_printerOutput, clock)
    , m_printing({*TabSheet1->BitBtn17, *TabSheet1->PageControl3, *TabSheet1->TabSheet10,
                  *TabSheet1->RadioButton3, window.state, window.state.cds_main_,
                  *TabSheet2->QComboBox7, *TabSheet2->CheckBox3, *TabSheet2->CheckBox4,
                  m_otherFeePrinting, m_window},
                 m_journalledService, session, window.settings, dialogs,
                 receiptOutput ? *receiptOutput : m_printerOutput)
    , m_patrol({*TabSheet8->Edit18, *TabSheet8->Memo4, window.state.gi_Cmd, window.state.gt_Place,
                m_window},
               window.settings, service, session, dialogs, clock)
    , m_billRecheck(service, session, clock)
    , m_dayClose(
          *TabSheetDayClose, [this]() -> PaymentJournal& { return m_journalledService.journal(); },
          session, m_billRecheck, dialogs, window.settings)
    , m_outcomesToCheck(PaymentJournal::pathIn(window.programFolder), clock, dialogs, m_window) {
    // All handlers are in place when the constructor returns, so a later load through m_settings
    // sets off those that listen for a control's change.
    addTabs();
    TabSheet1->installOtherFeeSheet(m_otherFeeSheet);
    TabSheet5->showNotices(window.state.fd_Notify_);
    connectPickers();
    connectDrawer();
    connectTerminal();
    connectDoorController();
    connectPayments();
    connectOtherFees();
    connectPatrol();
    connectDayClose();
    filterDigitBoxes();
}

// The pages were created without a parent; addTab puts each under the tab widget, which then owns
// it. The fee tab has to stay first, because showFeeSheet opens index 0.
void CounterTabs::addTabs() {
    m_pages.addTab(TabSheet1, QStringLiteral("收管理費"));
    m_pages.addTab(TabSheet3, QStringLiteral("折扣設定"));
    m_pages.addTab(TabSheet9, QStringLiteral("外加設定"));
    m_pages.addTab(TabSheet2, QStringLiteral("設定測試"));
    m_pages.addTab(TabSheet5, QStringLiteral("門禁作業"));
    m_pages.addTab(TabSheet4, QStringLiteral("感應測試"));
    m_pages.addTab(TabSheet8, QStringLiteral("巡邏上傳"));
    m_pages.addTab(TabSheetDayClose, QStringLiteral("日結"));
}

// A list's change handler runs when the clerk picks an entry, not when a load fills the list.
void CounterTabs::connectPickers() {
    // activated also fires when the clerk picks the entry already shown, so a handler can run
    // again for an unchanged choice.
    const HouseholdChoiceBox& box = *TabSheet1->GroupBox4;
    const std::array<std::pair<TQComboBox*, void (HouseholdPickers::*)()>, 5> handlers{{
        {box.QComboBox1, &HouseholdPickers::QComboBox1Change},
        {box.QComboBox2, &HouseholdPickers::QComboBox2Change},
        {box.QComboBox3, &HouseholdPickers::QComboBox3Change},
        {box.QComboBox5, &HouseholdPickers::QComboBox5Change},
        {box.QComboBox6, &HouseholdPickers::QComboBox6Change},
    }};
    // The table is local, so the lambda copies the handler pointer; a reference would dangle once
    // this method returns.
    for (const auto& [list, handler] : handlers)
        connectGuarded(list, &QComboBox::activated, &m_window, m_dialogs,
                       [this, handler] { (m_pickers.*handler)(); });
}

// The boxes that take plain numbers share the cash box's character filter.
void CounterTabs::filterDigitBoxes() {
    // One filter object serves all these boxes, and installEventFilter does not take ownership of
    // it. It sees events such as key presses, not setText, so values loaded from the settings file
    // do not pass through it.
    for (QLineEdit* box :
         {TabSheet2->Edit2, TabSheet2->Edit6, TabSheet4->Edit9, TabSheet5->Edit10,
          TabSheet5->Edit14, TabSheet5->Edit16, TabSheet5->Edit17, TabSheet8->Edit18})
        box->installEventFilter(&m_feeCounter.digitFilter());
}

// m_drawer is constructed without the journal; the kick log set below carries its kicks to
// m_journalledService, whose journal the day close reads.
void CounterTabs::connectDrawer() {
    connectGuarded(TabSheet2->Button2, &QPushButton::clicked, &m_window, m_dialogs,
                   [this] { m_drawer.Button2Click(); });
    QObject::connect(TabSheet2->BitBtn8, &QPushButton::clicked, &m_window,
                     [this] { m_drawer.BitBtn8Click(); });
    QObject::connect(TabSheet1->BitBtn16, &QPushButton::clicked, &m_window,
                     [this] { m_drawer.BitBtn16Click(); });
    // Every kick goes to the drawer-open log of the day close.
    m_drawer.setKickLog([this](const DrawerKick& kick, bool sent, const QString& line) {
        m_journalledService.recordDrawerKick(kick, sent, line);
    });
}

// These buttons work on the terminal directly. The approval of a sale arrives by signal and is
// wired in connectPayments.
void CounterTabs::connectTerminal() {
    connectGuarded(TabSheet2->Button1, &QPushButton::clicked, &m_window, m_dialogs,
                   [this] { m_terminal.Button1Click(); });
    connectGuarded(TabSheet2->BitBtn1, &QPushButton::clicked, &m_window, m_dialogs,
                   [this] { m_terminal.BitBtn1Click(); });
}

// The card and notice helpers were built over the same m_controllerLink that Button6 drives, so
// all three use the host and port boxes of TabSheet4.
void CounterTabs::connectDoorController() {
    connectGuarded(TabSheet4->Button6, &QPushButton::clicked, &m_window, m_dialogs,
                   [this] { m_controllerLink.Button6Click(); });
    DoorAccessTab& door = *TabSheet5;
    connectGuarded(door.Button5, &QPushButton::clicked, &m_window, m_dialogs,
                   [this] { m_cardUsers.Button5Click(); });
    connectGuarded(door.Button7, &QPushButton::clicked, &m_window, m_dialogs,
                   [this] { m_noticeRelay.Button7Click(); });
    connectGuarded(door.Timer1, &QTimer::timeout, &m_window, m_dialogs,
                   [this] { m_noticeRelay.Timer1Timer(); });
    // toggled, like textChanged below, also fires when code changes the control, so loading the
    // settings runs these handlers too; clicked would miss that.
    connectGuarded(door.CheckBox1, &QCheckBox::toggled, &m_window, m_dialogs,
                   [this] { m_noticeRelay.CheckBox1Click(); });
    connectGuarded(door.Edit17, &QLineEdit::textChanged, &m_window, m_dialogs,
                   [this] { m_noticeRelay.Edit17Change(); });
}

// The card buttons sell on the terminal first; its approval hands over to the posting. Printing
// and cancelling act on the accepted payment.
void CounterTabs::connectPayments() {
    FeeTab& tab = *TabSheet1;
    for (const PayMethod& method : PayMethods::all()) {
        // Found by object name, so the name in PayMethods and the button's own must match;
        // findChild gives null for an unknown one.
        auto* button = tab.findChild<QPushButton*>(QString(method.button));
        // Buttons of a kind share one handler, so each lambda passes on the button it was made
        // for.
        if (method.terminalSale)
            connectGuarded(button, &QPushButton::clicked, &m_window, m_dialogs,
                           [this, button] { m_cardCheckout.BitBtn3Click(button); });
        else
            connectGuarded(button, &QPushButton::clicked, &m_window, m_dialogs,
                           [this, button] { m_posting.BitBtn5Click(button); });
    }
    QObject::connect(&m_terminal, &TerminalLink::CardApproved, &m_window,
                     [this](const CardSale& sale) {
                         // The inner lambda borrows sale, which is valid only during the signal,
                         // so it has to run before runGuarded returns.
                         runGuarded(m_dialogs, [this, &sale] { m_posting.CardApproved(sale); });
                     });
    connectGuarded(tab.BitBtn17, &QPushButton::clicked, &m_window, m_dialogs,
                   [this] { m_cancel.BitBtn17Click(); });
    connectGuarded(tab.BitBtn10, &QPushButton::clicked, &m_window, m_dialogs,
                   [this] { m_printing.BitBtn10Click(); });
    // The pay, print and cancel buttons share one filter. An event filter sees a press before the
    // button does, and so ahead of the click handlers connected above.
    QList<QPushButton*> actions = tab.payButtons();
    actions << tab.BitBtn10 << tab.BitBtn17;
    for (QPushButton* button : actions)
        button->installEventFilter(&m_pressOnce);
}

// Paying for other fees needs no connection here: m_posting and m_paymentOnScreen were both given
// m_otherFees.
void CounterTabs::connectOtherFees() {
    connectGuarded(TabSheet1->GroupBox4->BitBtn18, &QPushButton::clicked, &m_window, m_dialogs,
                   [this] { m_otherFees.BitBtn18Click(); });
}

void CounterTabs::connectPatrol() {
    connectGuarded(TabSheet8->Button9, &QPushButton::clicked, &m_window, m_dialogs,
                   [this] { m_patrol.Button9Click(); });
}

void CounterTabs::connectDayClose() {
    DayCloseTab& tab = *TabSheetDayClose;
    // Today by the program's clock, before the day box's change starts reading the journal.
    tab.DayBox->setDate(m_clock.now().date());
    const std::array<std::pair<QPushButton*, void (DayClosePage::*)()>, 6> handlers{{
        {tab.RecheckButton, &DayClosePage::RecheckButtonClick},
        {tab.MarkPostedButton, &DayClosePage::MarkPostedButtonClick},
        {tab.MarkNotPostedButton, &DayClosePage::MarkNotPostedButtonClick},
        {tab.CountDoneButton, &DayClosePage::CountDoneButtonClick},
        {tab.CountNoteButton, &DayClosePage::CountNoteButtonClick},
        {tab.DrawerReasonButton, &DayClosePage::DrawerReasonButtonClick},
    }};
    for (const auto& [button, handler] : handlers)
        connectGuarded(button, &QPushButton::clicked, &m_window, m_dialogs,
                       [this, handler] { (m_dayClose.*handler)(); });
    // These handlers return a QString, so their pointers do not fit the table above; the lambda
    // drops the result.
    for (const auto& [button, handler] :
         std::array<std::pair<QPushButton*, QString (DayClosePage::*)()>, 3>{{
             {tab.ExportButton, &DayClosePage::ExportButtonClick},
             {tab.PrintButton, &DayClosePage::PrintButtonClick},
             {tab.PrintThermalButton, &DayClosePage::PrintThermalButtonClick},
         }})
        connectGuarded(button, &QPushButton::clicked, &m_window, m_dialogs,
                       [this, handler] { (m_dayClose.*handler)(); });
    // A change of day goes through the same refresh as bringing the page to the front.
    connectGuarded(tab.DayBox, &QDateEdit::dateChanged, &m_window, m_dialogs,
                   [this] { m_dayClose.refresh(); });
    // The start-up's notice of outcomes waiting to be checked offers to go where they are listed.
    m_outcomesToCheck.setGoThere([this] { showDayClose(); });
}

void CounterTabs::showFeeSheet() {
    m_pages.setCurrentIndex(0);
    TabSheet1->hideSheetHeaders();
    // The inner control keeps its own current page, so choosing the outer tab alone could leave
    // another sheet showing.
    TabSheet1->PageControl3->setCurrentWidget(TabSheet1->TabSheet10);
}

// The sale is given up before the bill and the other-fee items are cleared, because an approval
// leads straight to the posting, which works on that same state.
void CounterTabs::endPaymentInProgress() {
    m_terminal.abandonSale();
    m_feeCounter.clearBill();
    m_otherFees.forgetItems();
    showFeeSheet();
}

// Drops the picker choices, discount rules and other-fee items but leaves the bill and the
// terminal's sale alone; those belong to endPaymentInProgress. forgetItems is called from both, so
// it must stay harmless when there is nothing left to forget.
void CounterTabs::forgetCommunity() {
    m_pickers.clearChoices();
    m_discounts.rules().forgetRules();
    m_otherFees.forgetItems();
}

// Selecting the page already in front signals no tab change, so it is refreshed directly. The
// other branch relies on PageControl1Change running for the change, and a refresh here as well
// would read the day twice.
void CounterTabs::showDayClose() {
    if (m_pages.currentWidget() == TabSheetDayClose)
        runGuarded(m_dialogs, [this] { m_dayClose.refresh(); });
    else
        m_pages.setCurrentWidget(TabSheetDayClose);
}

// Of the tabs of old only "外加設定" reloads the discount rules; the day close reads its day
// afresh each time it comes to the front.
void CounterTabs::PageControl1Change(int index) {
    // Compared by page, not by number, so both cases survive a new tab order in addTabs. An index
    // of -1, when no page is current, gives a null widget and matches neither.
    if (m_pages.widget(index) == TabSheet9)
        m_discounts.LoadDiscountRules();
    else if (m_pages.widget(index) == TabSheetDayClose)
        m_dayClose.refresh();
}
