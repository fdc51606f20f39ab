/*
 * Checks the three inputs, posts them to the service and carries the accepted reply into the
 * shared session and the main window. When field 6 is "1", the reply itself names the community;
 * otherwise the communities go into a list over the window, and the clerk's click sets the
 * community and asks for its overdue switch. Both paths meet in finishSignIn(), whose close()
 * leads through done() to FormClose(). That method also closes the main window unless the session
 * is signed in and the list is hidden, so both must be settled before finishSignIn() runs.
 */
#include "signin/LoginForm.h"

#include "platform/sys/Clock.h"
#include "platform/sys/ProgramSettings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Named.h"
#include "service/FormFields.h"
#include "service/ServiceClient.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "service/SessionSetup.h"
#include "service/ShowNotice.h"
#include "signin/SignInHost.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The session, service and other collaborators are held by reference and must outlive the window.
// The widgets have the window as parent, so Qt deletes them with it.
TLoginForm::TLoginForm(SessionInfo& session, ServiceClient& service, Dialogs& dialogs,
                       SignInHost& host, const Clock& clock, ProgramSettings& settings,
                       QWidget* parent)
    : QDialog(parent)
    , Label1(named(new QLabel(QStringLiteral("統一編號："), this), "Label1"))
    , Edit3(named(new QLineEdit(this), "Edit3"))
    , Label2(named(new QLabel(QStringLiteral("帳號："), this), "Label2"))
    , Edit1(named(new QLineEdit(this), "Edit1"))
    , Label3(named(new QLabel(QStringLiteral("密碼："), this), "Label3"))
    , Edit2(named(new QLineEdit(this), "Edit2"))
    , Button1(named(new QPushButton(QStringLiteral("登入"), this), "Button1"))
    , ListBox1(named(new QListWidget(this), "ListBox1"))
    , m_session(session)
    , m_service(service)
    , m_dialogs(dialogs)
    , m_host(host)
    , m_clock(clock)
    , m_settings(settings) {
    setObjectName(QStringLiteral("TLoginForm"));
    setWindowTitle(QStringLiteral("登入系統"));
    Edit2->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(Label1, Edit3);
    form->addRow(Label2, Edit1);
    form->addRow(Label3, Edit2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Button1, 0, Qt::AlignCenter);
    setMinimumWidth(320);

    // The list lies over the window while the clerk picks a community.
    ListBox1->hide();
    // The list is in no layout, so it keeps this size and showCommunityList() has to place it.
    ListBox1->resize(240, 150);

    connect(Button1, &QPushButton::clicked, this, &TLoginForm::Button1Click);
    connect(ListBox1, &QListWidget::itemClicked, this, &TLoginForm::ListBox1Click);
    // Label1 is watched for its double click, for which QLabel has no signal; the boxes are
    // watched for Enter.
    for (QWidget* box : {static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit1),
                         static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Label1)})
        box->installEventFilter(this);

    FormCreate();
}

void TLoginForm::FormCreate() {
    prepareSession(m_settings, m_session, m_service);
}

void TLoginForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Running FormShow() then would put the stored business number over what the clerk has typed.
    if (!event->spontaneous())
        FormShow();
}

void TLoginForm::FormShow() {
    m_session.AutoIniPath = m_session.AppDir + ProgramSettings::kFileName;
    if (!m_settings.exists())
        return;
    // signIn() stored this number at the last accepted sign-in, so the clerk can start with the
    // account.
    Edit3->setText(m_settings.values().value(QStringLiteral("Auto"), QStringLiteral("UnifyNo")));
    Edit1->setFocus();
}

bool TLoginForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter in any of the three boxes signs in, as the button does.
    if (event->type() == QEvent::KeyPress && watched != Label1) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Enter is the one on the number pad. Returning true ends the key here; passed on, it
        // would reach the dialog, whose default button would sign in a second time.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Button1Click();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == Label1) {
        Label1DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TLoginForm::checkInputs() {
    // The order matters, as the first failed check gives the message: an empty password also has
    // fewer than 4 characters but is reported as missing. "abc" is too short, "abcd" passes.
    const std::pair<bool, QString> checks[] = {
        {Edit3->text().isEmpty(), QStringLiteral("請填入保全公司統一編號。")},
        {Edit1->text().isEmpty(), QStringLiteral("請填入帳號。")},
        {Edit2->text().isEmpty(), QStringLiteral("請填寫密碼。")},
        {Edit2->text().size() < 4, QStringLiteral("密碼太短。")},
    };
    for (const auto& [failed, message] : checks) {
        if (failed) {
            ShowNotice(m_dialogs, message, windowTitle());
            return false;
        }
    }
    return true;
}

void TLoginForm::Button1Click() {
    if (!checkInputs())
        return;
    runNoticing(m_dialogs, windowTitle(), QStringLiteral("登入："), [this] { signIn(); });
}

void TLoginForm::signIn() {
    const FormFields fields{{QStringLiteral("businessno"), Edit3->text()},
                            {QStringLiteral("account"), Edit1->text()},
                            {QStringLiteral("password"), Edit2->text()}};
    const ServiceReply reply =
        m_service.ServicePost(QStringLiteral("app_login4.php"), fields, kComma);
    if (reply.refused()) {
        ShowNotice(m_dialogs, reply.message(), windowTitle());
        return;
    }

    // The number is stored after the service has accepted it, so a mistyped one is not offered at
    // the next start. If saving throws, the session below stays unfilled.
    m_settings.save([this](IniFile& settings) {
        settings.setValue(QStringLiteral("Auto"), QStringLiteral("UnifyNo"), Edit3->text());
    });

    m_session.AccountId = reply.field(1);
    m_session.AccountName = reply.field(3);
    m_session.CompanyId = reply.field(4);
    m_session.CompanyName = reply.field(5);
    m_host.showAccount(m_session.CompanyName, m_session.AccountName);

    // With a single community, fields 7 and 8 are its id and name and field 10 is its overdue
    // switch. In the other case the pairs of the list take up these positions, so the switch needs
    // a request of its own after the choice.
    if (reply.field(6) == QStringLiteral("1")) {
        m_session.CommunityId = reply.field(7);
        m_session.CommunityName = reply.field(8);
        m_host.setOverdueDiscount(reply.field(10) == QStringLiteral("1"));
        finishSignIn();
    } else {
        showCommunityList(reply.fields());
    }
}

void TLoginForm::showCommunityList(const QStringList& replyFields) {
    // Centred across the window, 1 pixel from its top: in a frame 320 wide the list of 240 starts
    // at (320 - 240) / 2 = 40.
    ListBox1->move((frameGeometry().width() - ListBox1->width()) / 2, 1);
    ListBox1->show();
    ListBox1->raise();
    // Ids and names alternate from field 7: a reply of 11 fields gives the pairs 7/8 and 9/10. An
    // id and its row are added together, so a row number in the list is also the index in gt_CID.
    // value() gives an empty name when the last id has none.
    for (qsizetype i = 7; i < replyFields.size(); i += 2) {
        gt_CID << replyFields.at(i);
        ListBox1->addItem(replyFields.value(i + 1));
    }
}

void TLoginForm::ListBox1Click() {
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= gt_CID.size())
        return;
    // Id and name are taken before the clearing below, which deletes the item and empties gt_CID.
    m_session.CommunityId = gt_CID.at(row);
    m_session.CommunityName = ListBox1->item(row)->text();
    // Hidden before finishSignIn(), because FormClose() takes a list still showing as a sign-in
    // without a community and clears the account.
    ListBox1->hide();
    ListBox1->clear();
    gt_CID.clear();
    runNoticing(m_dialogs, windowTitle(), QStringLiteral("選社區："),
                [this] { readOverdueSwitch(); });
    finishSignIn();
}

void TLoginForm::readOverdueSwitch() {
    const FormFields fields{{QStringLiteral("communityid"), m_session.CommunityId},
                            {QStringLiteral("optType"), QStringLiteral("Q")},
                            {QStringLiteral("overdueDisc"), QStringLiteral("0")}};
    const ServiceReply reply =
        m_service.ServicePost(QStringLiteral("pc_OverdueDisc.php"), fields, kComma);
    // A refusal is shown and leaves the check box as it was; the sign-in still goes on with the
    // chosen community.
    if (reply.refused())
        ShowNotice(m_dialogs, reply.message(), windowTitle());
    else
        m_host.setOverdueDiscount(reply.field(1) == QStringLiteral("1"));
}

void TLoginForm::finishSignIn() {
    // The main window comes first, so that this dialog is not the last visible window when it
    // closes; by default Qt quits the application at that point.
    m_host.showMainWindow();
    close();
}

void TLoginForm::done(int result) {
    // FormClose() runs once, even if closing the main window leads back into done().
    if (!m_closing) {
        m_closing = true;
        FormClose();
    }
    QDialog::done(result);
}

void TLoginForm::FormClose() {
    // The account is signed in but has no community yet: treat it as not signed in.
    if (!ListBox1->isHidden())
        m_session.AccountId.clear();
    if (!m_session.signedIn())
        m_host.closeMainWindow();
}

void TLoginForm::Label1DblClick() {
    // The pattern gives twelve digits: 22 September 2018, 14:05:31 shows as "180922140531".
    ShowNotice(m_dialogs, m_clock.now().toString(QStringLiteral("yyMMddhhmmss")), windowTitle());
}
