#include "shell/MainForm.h"

#include "access/ControllerTestTab.h"
#include "access/DoorAccessTab.h"
#include "billing/AmountBox.h"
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
#include "platform/sys/ProgramVersion.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Named.h"
#include "service/SessionInfo.h"
#include "service/SessionSetup.h"
#include "signin/LoginForm.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString kCaption = QStringLiteral("翔岳POS刷卡系統");
const QString kTerminalResponses =
    QStringLiteral("0000=交易成功,0001=交易失敗,0002=請連絡銀行,0003=交易逾時,0004=操作錯誤,"
                   "0005=通訊失敗,0006=使用者終止交易");

} // namespace

TMainForm::TMainForm(SessionInfo& session, ServiceClient& service, Dialogs& dialogs,
                     const Clock& clock, const QString& programFolder, RunningProgram program,
                     ReceiptOutput* receiptOutput)
    : PageControl1(named(new QTabWidget(this), "PageControl1"))
    , StatusBar1(named(new QStatusBar(this), "StatusBar1"))
    , TabSheet1(new FeeTab)
    , TabSheet3(new DiscountTab)
    , TabSheet9(new SurchargeTab)
    , TabSheet2(new DeviceTestTab)
    , TabSheet5(new DoorAccessTab(dialogs))
    , TabSheet4(new ControllerTestTab)
    , TabSheet8(new PatrolTab)
    , TabSheetDayClose(new DayCloseTab)
    , m_session(session)
    , m_service(service)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_programSettings(programFolder)
    , m_otherFeeSheet(new OtherFeeSheet(m_state.cds_other_, dialogs))
    , m_update({*this, *TabSheet1->BitBtn10, TimerOther, m_state.gb_Update}, service, session,
               m_programSettings, dialogs, std::move(program))
    , m_settings({TabSheet2->Edit2, TabSheet2->Edit6, TabSheet4->Edit8, TabSheet4->Edit9,
                  TabSheet2->QComboBox7, TabSheet1->RadioButton3, TabSheet1->RadioButton4,
                  TabSheet5->CheckBox1, TabSheet5->Edit17, TabSheet8->Edit18, TabSheet2->CheckBox3,
                  TabSheet2->CheckBox4})
    , m_pickers(*TabSheet1->GroupBox4, service, session, dialogs)
    , m_terminal({*TabSheet2->Edit2, *TabSheet2->Memo1, m_state.gb_Check, m_state.gt_State, *this},
                 m_programSettings, dialogs, clock)
    , m_controllerLink({*TabSheet4->Edit8, *TabSheet4->Edit9, *TabSheet4->Memo3, m_state.gi_TID})
    , m_cardUsers({*TabSheet5->Edit10, *TabSheet5->Edit14, *TabSheet5->Edit15,
                   *TabSheet5->QComboBox8, *TabSheet5->Edit16},
                  m_controllerLink)
    , m_noticeRelay({*TabSheet5->Button7, *TabSheet5->CheckBox1, *TabSheet5->Edit17,
                     *TabSheet5->Timer1, m_state.fd_Notify_, *this},
                    m_controllerLink, service, session, dialogs)
    , m_cardCheckout(m_terminal, m_state, *TabSheet1->Amounts->Edit3, m_otherFees, dialogs, *this)
    , m_drawer(*TabSheet2->Edit6, *TabSheet2->Memo1, m_programSettings)
    , m_discounts(*TabSheet3, m_state.ClientDataSet1, service, session, dialogs, *this)
    , m_feeCounter({*TabSheet1, m_state, m_state.cds_main_, m_state.ClientDataSet1,
                    *TabSheet3->CheckBox2, *this},
                   service, session, dialogs, clock)
    , m_journalledService(service, session, PaymentJournal::pathIn(programFolder), clock)
    , m_otherFees({m_state.cds_other_, *m_otherFeeSheet, *TabSheet1->PageControl3,
                   *TabSheet1->GroupBox4, *TabSheet1->Amounts->Edit3, m_feeCounter.payButtons(),
                   TimerOther, m_state, m_state.gs_Other3, m_state.otherFeeReceipt, *this},
                  m_journalledService, service, session, dialogs, clock)
    , m_posting({*TabSheet1->TabSheet10, *TabSheet1->PageControl3, m_feeCounter.amounts(),
                 m_feeCounter.payButtons(), m_state, m_state.cds_main_, m_drawer, m_otherFees,
                 *this},
                m_journalledService, session, dialogs, clock)
    , m_cancel(*TabSheet1->BitBtn10, *TabSheet1->BitBtn17, m_state, m_journalledService, session,
               dialogs, *this)
    , m_printerOutput(m_programSettings, *this, dialogs)
    , m_otherFeePrinting({*TabSheet1->RadioButton3, m_state.cds_other_, *TabSheet1->Amounts->Edit3,
                          *TabSheet1->TabSheet10->Edit7, m_state.otherFeeReceipt,
                          *TabSheet2->QComboBox7, *TabSheet2->CheckBox3, *TabSheet2->CheckBox4},
                         session, m_programSettings,
                         receiptOutput ? *receiptOutput : m_printerOutput, clock)
    , m_printing({*TabSheet1->BitBtn17, *TabSheet1->PageControl3, *TabSheet1->TabSheet10,
                  *TabSheet1->RadioButton3, m_state, m_state.cds_main_, *TabSheet2->QComboBox7,
                  *TabSheet2->CheckBox3, *TabSheet2->CheckBox4, m_otherFeePrinting, *this},
                 m_journalledService, session, m_programSettings, dialogs,
                 receiptOutput ? *receiptOutput : m_printerOutput)
    , m_patrol({*TabSheet8->Edit18, *TabSheet8->Memo4, m_state.gi_Cmd, m_state.gt_Place, *this},
               m_programSettings, service, session, dialogs, clock)
    , m_billRecheck(service, session, clock)
    , m_dayClose(
          *TabSheetDayClose, [this]() -> PaymentJournal& { return m_journalledService.journal(); },
          session, m_billRecheck, dialogs, m_programSettings)
    , m_outcomesToCheck(PaymentJournal::pathIn(programFolder), clock, dialogs, *this) {
    setObjectName(QStringLiteral("TMainForm"));
    // The update step runs before any sign-in and already needs the service.
    prepareSession(m_programSettings, m_session, m_service);
    setWindowTitle(kCaption);
    PageControl1->addTab(TabSheet1, QStringLiteral("收管理費"));
    PageControl1->addTab(TabSheet3, QStringLiteral("折扣設定"));
    PageControl1->addTab(TabSheet9, QStringLiteral("外加設定"));
    PageControl1->addTab(TabSheet2, QStringLiteral("設定測試"));
    PageControl1->addTab(TabSheet5, QStringLiteral("門禁作業"));
    PageControl1->addTab(TabSheet4, QStringLiteral("感應測試"));
    PageControl1->addTab(TabSheet8, QStringLiteral("巡邏上傳"));
    PageControl1->addTab(TabSheetDayClose, QStringLiteral("日結"));
    TabSheet1->installOtherFeeSheet(m_otherFeeSheet);
    TabSheet5->showNotices(m_state.fd_Notify_);
    setCentralWidget(PageControl1);
    setStatusBar(StatusBar1);
    buildStatusBar();

    connectGuarded(TabSheet1->BitBtn9, &QPushButton::clicked, this, m_dialogs,
                   [this] { BitBtn9Click(); });
    connect(TabSheet1->BitBtn15, &QPushButton::clicked, this, &TMainForm::BitBtn15Click);
    connectPickers();
    connectDrawer();
    connectTerminal();
    connectDoorController();
    connectPayments();
    connectOtherFees();
    connectPatrol();
    connectDayClose();
    filterDigitBoxes();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        runGuarded(m_dialogs, [this, index] { PageControl1Change(index); });
    });
}

// A list's change handler runs when the clerk picks an entry, not when a load fills the list.
void TMainForm::connectPickers() {
    const HouseholdChoiceBox& box = *TabSheet1->GroupBox4;
    const std::array<std::pair<TQComboBox*, void (HouseholdPickers::*)()>, 5> handlers{{
        {box.QComboBox1, &HouseholdPickers::QComboBox1Change},
        {box.QComboBox2, &HouseholdPickers::QComboBox2Change},
        {box.QComboBox3, &HouseholdPickers::QComboBox3Change},
        {box.QComboBox5, &HouseholdPickers::QComboBox5Change},
        {box.QComboBox6, &HouseholdPickers::QComboBox6Change},
    }};
    for (const auto& [list, handler] : handlers)
        connectGuarded(list, &QComboBox::activated, this, m_dialogs,
                       [this, handler] { (m_pickers.*handler)(); });
}

// The boxes that take plain numbers share the cash box's character filter.
void TMainForm::filterDigitBoxes() {
    for (QLineEdit* box :
         {TabSheet2->Edit2, TabSheet2->Edit6, TabSheet4->Edit9, TabSheet5->Edit10,
          TabSheet5->Edit14, TabSheet5->Edit16, TabSheet5->Edit17, TabSheet8->Edit18})
        box->installEventFilter(&m_feeCounter.digitFilter());
}

void TMainForm::connectDrawer() {
    connectGuarded(TabSheet2->Button2, &QPushButton::clicked, this, m_dialogs,
                   [this] { m_drawer.Button2Click(); });
    connect(TabSheet2->BitBtn8, &QPushButton::clicked, this, [this] { m_drawer.BitBtn8Click(); });
    connect(TabSheet1->BitBtn16, &QPushButton::clicked, this, [this] { m_drawer.BitBtn16Click(); });
    // Every kick goes to the drawer-open log of the day close.
    m_drawer.setKickLog([this](const DrawerKick& kick, bool sent, const QString& line) {
        m_journalledService.recordDrawerKick(kick, sent, line);
    });
}

void TMainForm::connectTerminal() {
    connectGuarded(TabSheet2->Button1, &QPushButton::clicked, this, m_dialogs,
                   [this] { m_terminal.Button1Click(); });
    connectGuarded(TabSheet2->BitBtn1, &QPushButton::clicked, this, m_dialogs,
                   [this] { m_terminal.BitBtn1Click(); });
}

void TMainForm::connectDoorController() {
    connectGuarded(TabSheet4->Button6, &QPushButton::clicked, this, m_dialogs,
                   [this] { m_controllerLink.Button6Click(); });
    DoorAccessTab& door = *TabSheet5;
    connectGuarded(door.Button5, &QPushButton::clicked, this, m_dialogs,
                   [this] { m_cardUsers.Button5Click(); });
    connectGuarded(door.Button7, &QPushButton::clicked, this, m_dialogs,
                   [this] { m_noticeRelay.Button7Click(); });
    connectGuarded(door.Timer1, &QTimer::timeout, this, m_dialogs,
                   [this] { m_noticeRelay.Timer1Timer(); });
    connectGuarded(door.CheckBox1, &QCheckBox::toggled, this, m_dialogs,
                   [this] { m_noticeRelay.CheckBox1Click(); });
    connectGuarded(door.Edit17, &QLineEdit::textChanged, this, m_dialogs,
                   [this] { m_noticeRelay.Edit17Change(); });
}

// The card buttons sell on the terminal first; its approval hands over to the posting. Printing
// and cancelling act on the accepted payment.
void TMainForm::connectPayments() {
    FeeTab& tab = *TabSheet1;
    for (const PayMethod& method : PayMethods::all()) {
        auto* button = tab.findChild<QPushButton*>(QString(method.button));
        if (method.terminalSale)
            connectGuarded(button, &QPushButton::clicked, this, m_dialogs,
                           [this, button] { m_cardCheckout.BitBtn3Click(button); });
        else
            connectGuarded(button, &QPushButton::clicked, this, m_dialogs,
                           [this, button] { m_posting.BitBtn5Click(button); });
    }
    connect(&m_terminal, &TerminalLink::CardApproved, this, [this](const CardSale& sale) {
        runGuarded(m_dialogs, [this, &sale] { m_posting.CardApproved(sale); });
    });
    connectGuarded(tab.BitBtn17, &QPushButton::clicked, this, m_dialogs,
                   [this] { m_cancel.BitBtn17Click(); });
    connectGuarded(tab.BitBtn10, &QPushButton::clicked, this, m_dialogs,
                   [this] { m_printing.BitBtn10Click(); });
    QList<QPushButton*> actions = tab.payButtons();
    actions << tab.BitBtn10 << tab.BitBtn17;
    for (QPushButton* button : actions)
        button->installEventFilter(&m_pressOnce);
}

void TMainForm::connectOtherFees() {
    connectGuarded(TabSheet1->GroupBox4->BitBtn18, &QPushButton::clicked, this, m_dialogs,
                   [this] { m_otherFees.BitBtn18Click(); });
    TimerOther.setInterval(300);
    TimerOther.setSingleShot(true);
    connect(&TimerOther, &QTimer::timeout, this, &TMainForm::TimerOtherTimer);
}

// Once the updater runs, the window closes instead; the close saves nothing while updating.
void TMainForm::TimerOtherTimer() {
    if (m_state.gb_Update) {
        close();
        return;
    }
    TimerOther.stop();
    runGuarded(m_dialogs, [this] { m_otherFees.SumOtherFees(); });
}

void TMainForm::connectPatrol() {
    connectGuarded(TabSheet8->Button9, &QPushButton::clicked, this, m_dialogs,
                   [this] { m_patrol.Button9Click(); });
}

void TMainForm::connectDayClose() {
    DayCloseTab& tab = *TabSheetDayClose;
    // Today by the program's clock, before the calendar's change starts reading the journal.
    tab.DayCalendar->setSelectedDate(m_clock.now().date());
    const std::array<std::pair<QPushButton*, void (DayClosePage::*)()>, 6> handlers{{
        {tab.RecheckButton, &DayClosePage::RecheckButtonClick},
        {tab.MarkPostedButton, &DayClosePage::MarkPostedButtonClick},
        {tab.MarkNotPostedButton, &DayClosePage::MarkNotPostedButtonClick},
        {tab.CountDoneButton, &DayClosePage::CountDoneButtonClick},
        {tab.CountNoteButton, &DayClosePage::CountNoteButtonClick},
        {tab.DrawerReasonButton, &DayClosePage::DrawerReasonButtonClick},
    }};
    for (const auto& [button, handler] : handlers)
        connectGuarded(button, &QPushButton::clicked, this, m_dialogs,
                       [this, handler] { (m_dayClose.*handler)(); });
    for (const auto& [button, handler] :
         std::array<std::pair<QPushButton*, QString (DayClosePage::*)()>, 3>{{
             {tab.ExportButton, &DayClosePage::ExportButtonClick},
             {tab.PrintButton, &DayClosePage::PrintButtonClick},
             {tab.PrintThermalButton, &DayClosePage::PrintThermalButtonClick},
         }})
        connectGuarded(button, &QPushButton::clicked, this, m_dialogs,
                       [this, handler] { (m_dayClose.*handler)(); });
    connectGuarded(tab.DayCalendar, &QCalendarWidget::selectionChanged, this, m_dialogs,
                   [this] { m_dayClose.refresh(); });
    // The start-up's notice of outcomes waiting to be checked offers to go where they are listed.
    m_outcomesToCheck.setGoThere([this] { showDayClose(); });
}

void TMainForm::showDayClose() {
    if (PageControl1->currentWidget() == TabSheetDayClose)
        runGuarded(m_dialogs, [this] { m_dayClose.refresh(); });
    else
        PageControl1->setCurrentWidget(TabSheetDayClose);
}

void TMainForm::buildStatusBar() {
    constexpr std::array<int, 4> widths{200, 100, 150, 500};
    for (size_t i = 0; i < widths.size(); ++i) {
        m_panels[i] = new QLabel(StatusBar1);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        m_panels[i]->setFixedWidth(widths[i]);
        StatusBar1->addWidget(m_panels[i]);
    }
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The start-up opens a modal sign-in, so it runs once the window is on screen.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(this, &TMainForm::FormShow, Qt::QueuedConnection);
}

void TMainForm::FormShow() {
    PageControl1->setCurrentIndex(0);
    TabSheet1->hideSheetHeaders();
    TabSheet1->PageControl3->setCurrentWidget(TabSheet1->TabSheet10);

    m_state.gr_Discount = 1;
    m_state.gi_DiscKind = 1;
    m_state.gi_TID = 1;

    bool goOn = false;
    runGuarded(m_dialogs, [this, &goOn] { goOn = m_update.run(); });
    if (goOn)
        signInAndLoad();
}

void TMainForm::signInAndLoad() {
    if (!m_session.signedIn())
        openSignIn();
    if (!m_session.signedIn())
        return;
    // Last, once the start-up's requests are done, however it ends; its order stays as it was.
    const auto outcomesToCheckLast = qScopeGuard([this] { m_outcomesToCheck.showOnce(); });

    if (!m_state.cds_main_.Active())
        m_state.cds_main_.CreateDataSet();
    if (!m_state.cds_other_.Active())
        m_state.cds_other_.CreateDataSet();
    // A sale still waiting belongs to the earlier sign-in: should the terminal approve it after
    // all, the clerk is told, and nothing is posted under this one.
    m_terminal.abandonSale();
    m_state.gt_Discount.clear();
    m_state.gt_Place.clear();
    m_state.gt_State = NameValueList::fromCommaText(kTerminalResponses);

    statusPanel(2)->setText(m_session.CommunityName);
    setWindowTitle(kCaption + u' ' + programVersion());
    m_discounts.LoadDiscountRules();
    runGuarded(m_dialogs, [this] { m_otherFees.LoadOtherFeeItems(); });

    if (!m_programSettings.exists())
        return;
    m_settings.readInto(m_programSettings.values());
    m_settingsRead = true;

    // The first failure stops the rest and shows in panel 3; the window stays usable.
    statusPanel(3)->clear();
    try {
        m_pickers.LoadAddressChoices(0, QStringLiteral("0"), QStringLiteral("addr"));
        m_pickers.LoadBuildingChoices(QStringLiteral("0"));
        m_terminal.Button1Click();
        m_drawer.Button2Click();
    } catch (const std::exception& error) {
        statusPanel(3)->setText(QStringLiteral("出現錯誤：") + QString::fromUtf8(error.what()));
    }
}

bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TMainForm::FormActivate() {
    // An updater that cannot be started gives the update up: the counter goes on as it is.
    if (m_update.FormActivate())
        QTimer::singleShot(0, this, [this] { signInAndLoad(); });
}

void TMainForm::openSignIn() {
    auto* signIn =
        new TLoginForm(m_session, m_service, m_dialogs, *this, m_clock, m_programSettings);
    signIn->setAttribute(Qt::WA_DeleteOnClose);
    signIn->exec();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose(event);
}

void TMainForm::FormClose(QCloseEvent* event) {
    if (!m_patrol.mayLeave(PatrolCapture::Leaving::Close)) {
        event->ignore();
        return;
    }
    if (!m_state.gb_Update && m_settingsRead) {
        const bool written = runGuarded(m_dialogs, [this] {
            m_programSettings.save([this](IniFile& settings) { m_settings.writeFrom(settings); });
        });
        if (!written) {
            event->ignore();
            return;
        }
    }
    m_state.gt_State.clear();
    m_state.gt_Place.clear();
    m_state.gt_Discount.clear();
    m_terminal.close();
    m_patrol.endCapture();
    event->accept();
    QCoreApplication::quit();
}

void TMainForm::BitBtn9Click() {
    if (!m_patrol.mayLeave(PatrolCapture::Leaving::SignOut))
        return;
    m_patrol.endCapture();
    hide();
    m_session.AccountId.clear();
    openSignIn();
}

// Of the tabs of old only "外加設定" reloads the discount rules; the day close reads its day
// afresh each time it comes to the front.
void TMainForm::PageControl1Change(int index) {
    if (PageControl1->widget(index) == TabSheet9)
        m_discounts.LoadDiscountRules();
    else if (PageControl1->widget(index) == TabSheetDayClose)
        m_dayClose.refresh();
}

void TMainForm::BitBtn15Click() {
    TabSheet1->Memo2->clear();
}

void TMainForm::showAccount(const QString& companyName, const QString& accountName) {
    statusPanel(0)->setText(companyName);
    statusPanel(1)->setText(accountName);
}

void TMainForm::setOverdueDiscount(bool on) {
    TabSheet3->CheckBox2->setChecked(on);
}

void TMainForm::showMainWindow() {
    if (isHidden())
        showMaximized();
}

void TMainForm::closeMainWindow() {
    close();
}
