#include "shell/MainForm.h"

#include "billing/FeeTab.h"
#include "discounts/DiscountTab.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ProgramVersion.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Named.h"
#include "service/SessionInfo.h"
#include "service/SessionSetup.h"
#include "signin/LoginForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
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
    : StatusBar1(named(new QStatusBar(this), "StatusBar1"))
    , m_pages(named(new QTabWidget(this), "PageControl1"))
    , m_session(session)
    , m_service(service)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_programSettings(programFolder)
    , m_programFolder(programFolder)
    , m_receiptOutput(receiptOutput)
    , m_update({*this, [this] { enablePrinting(); }, TimerOther, m_state.gb_Update}, service,
               session, m_programSettings, dialogs, std::move(program)) {
    setObjectName(QStringLiteral("TMainForm"));
    // The update step runs before any sign-in and already needs the service.
    prepareSession(m_programSettings, m_session, m_service);
    setWindowTitle(kCaption);
    setCentralWidget(m_pages);
    setStatusBar(StatusBar1);
    buildStatusBar();
    TimerOther.setInterval(300);
    TimerOther.setSingleShot(true);
    connect(&TimerOther, &QTimer::timeout, this, &TMainForm::TimerOtherTimer);
}

// The tabs come with their jobs and the buttons' handlers, the fee tab in front.
CounterTabs& TMainForm::tabs() {
    if (m_tabs)
        return *m_tabs;
    m_tabs =
        std::make_unique<CounterTabs>(CounterTabs::Window{*this, *m_pages, TimerOther, m_state,
                                                          m_programSettings, m_programFolder},
                                      m_service, m_session, m_dialogs, m_clock, m_receiptOutput);
    m_tabs->showFeeSheet();
    if (m_printingStartsEnabled)
        m_tabs->TabSheet1->BitBtn10->setEnabled(true);
    FeeTab& fee = *m_tabs->TabSheet1;
    connectGuarded(fee.BitBtn9, &QPushButton::clicked, this, m_dialogs, [this] { BitBtn9Click(); });
    connect(fee.BitBtn15, &QPushButton::clicked, this, &TMainForm::BitBtn15Click);
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        runGuarded(m_dialogs, [this, index] { PageControl1Change(index); });
    });
    return *m_tabs;
}

QTabWidget* TMainForm::PageControl1() {
    tabs();
    return m_pages;
}

// With no update check "列印收據" starts enabled, also when the fee tab is made later.
void TMainForm::enablePrinting() {
    m_printingStartsEnabled = true;
    if (m_tabs)
        m_tabs->TabSheet1->BitBtn10->setEnabled(true);
}

// Once the updater runs, the window closes instead; the close saves nothing while updating.
void TMainForm::TimerOtherTimer() {
    if (m_state.gb_Update) {
        close();
        return;
    }
    TimerOther.stop();
    runGuarded(m_dialogs, [this] { tabs().otherFees().SumOtherFees(); });
}

void TMainForm::showDayClose() {
    tabs().showDayClose();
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
    // Tabs made later already start so. Nothing of the community signed out of may stay, should
    // a load below fail or not run.
    if (m_tabs) {
        m_tabs->showFeeSheet();
        m_tabs->forgetCommunity();
    }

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
    CounterTabs& tabs = this->tabs();
    const auto outcomesToCheckLast = qScopeGuard([&tabs] { tabs.outcomesToCheck().showOnce(); });

    if (!m_state.cds_main_.Active())
        m_state.cds_main_.CreateDataSet();
    if (!m_state.cds_other_.Active())
        m_state.cds_other_.CreateDataSet();
    // A sale still waiting belongs to the earlier sign-in: should the terminal approve it after
    // all, the clerk is told, and nothing is posted under this one.
    tabs.terminal().abandonSale();
    m_state.gt_Discount.clear();
    m_state.gt_Place.clear();
    m_state.gt_State = NameValueList::fromCommaText(kTerminalResponses);

    statusPanel(2)->setText(m_session.CommunityName);
    setWindowTitle(kCaption + u' ' + programVersion());
    tabs.discounts().LoadDiscountRules();
    runGuarded(m_dialogs, [&tabs] { tabs.otherFees().LoadOtherFeeItems(); });

    if (!m_programSettings.exists())
        return;
    tabs.settings().readInto(m_programSettings.values());
    m_settingsRead = true;

    // The first failure stops the rest and shows in panel 3; the window stays usable.
    statusPanel(3)->clear();
    try {
        tabs.pickers().LoadAddressChoices(0, QStringLiteral("0"), QStringLiteral("addr"));
        tabs.pickers().LoadBuildingChoices(QStringLiteral("0"));
        tabs.terminal().Button1Click();
        tabs.drawer().Button2Click();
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
    // The tabs are made while the clerk types, once the sign-in is on screen.
    QTimer::singleShot(0, this, [this] { tabs(); });
    signIn->exec();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose(event);
}

void TMainForm::FormClose(QCloseEvent* event) {
    if (m_tabs && !m_tabs->patrol().mayLeave(PatrolCapture::Leaving::Close)) {
        event->ignore();
        return;
    }
    if (!m_state.gb_Update && m_settingsRead) {
        const bool written = runGuarded(m_dialogs, [this] {
            m_programSettings.save(
                [this](IniFile& settings) { m_tabs->settings().writeFrom(settings); });
        });
        if (!written) {
            event->ignore();
            return;
        }
    }
    m_state.gt_State.clear();
    m_state.gt_Place.clear();
    m_state.gt_Discount.clear();
    if (m_tabs) {
        m_tabs->terminal().close();
        m_tabs->patrol().endCapture();
    }
    event->accept();
    QCoreApplication::quit();
}

void TMainForm::BitBtn9Click() {
    if (!tabs().patrol().mayLeave(PatrolCapture::Leaving::SignOut))
        return;
    tabs().patrol().endCapture();
    tabs().endPaymentInProgress();
    hide();
    m_session.AccountId.clear();
    openSignIn();
}

void TMainForm::PageControl1Change(int index) {
    tabs().PageControl1Change(index);
}

void TMainForm::BitBtn15Click() {
    TabSheet1()->Memo2->clear();
}

void TMainForm::showAccount(const QString& companyName, const QString& accountName) {
    statusPanel(0)->setText(companyName);
    statusPanel(1)->setText(accountName);
}

void TMainForm::setOverdueDiscount(bool on) {
    TabSheet3()->CheckBox2->setChecked(on);
}

void TMainForm::showMainWindow() {
    if (isHidden())
        showMaximized();
}

void TMainForm::closeMainWindow() {
    close();
}
