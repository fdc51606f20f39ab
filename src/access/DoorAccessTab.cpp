/*
 * Builds the door access tab with its two pages, one for entering a card user by hand and one for
 * the notice list. The constructor creates the controls, then buildUserPage() and
 * buildNoticePage() arrange them and return the pages for the tab widget. The grid has neither
 * data nor columns until showNotices() is called with the table.
 */
#include "access/DoorAccessTab.h"

#include "access/NoticeTable.h"
#include "controls/GTIDBGrid.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The same period as the "5" that Edit17 starts with, in milliseconds; change the two together.
constexpr int DefaultIntervalMs = 5000;

TGTIDBGridColumn noticeColumn(const QString& field, int width) {
    TGTIDBGridColumn column;
    column.FieldName = field;
    column.Width = width;
    return column;
}

} // namespace

// Controls created without a parent get one when a layout places them on their page. Panel6 must
// stay declared before CheckBox1, Edit17 and Button7, which are built as its children.
DoorAccessTab::DoorAccessTab(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , Pages(new QTabWidget(this))
    , Edit10(named(new QLineEdit(QStringLiteral("1234")), "Edit10"))
    , Edit14(named(new QLineEdit(QStringLiteral("1234567")), "Edit14"))
    , Edit15(named(new QLineEdit(QStringLiteral("測試test")), "Edit15"))
    , QComboBox8(named(new QComboBox, "QComboBox8"))
    // No password to start with: a sample one would be a door password anyone could read here.
    , Edit16(named(new QLineEdit, "Edit16"))
    , Button5(named(new QPushButton(QStringLiteral("註冊用戶資料")), "Button5"))
    , Panel6(named(new QWidget, "Panel6"))
    , CheckBox1(named(new QCheckBox(QStringLiteral("每     秒檢查傳送一次"), Panel6), "CheckBox1"))
    , Edit17(named(new QLineEdit(QStringLiteral("5"), Panel6), "Edit17"))
    , Button7(named(new QPushButton(QStringLiteral("立即檢查傳送"), Panel6), "Button7"))
    , GTIDBGrid1(named(new TGTIDBGrid(dialogs), "GTIDBGrid1"))
    , Timer1(named(new QTimer(this), "Timer1")) {
    setObjectName(QStringLiteral("TabSheet5"));
    Pages->setObjectName(QStringLiteral("DoorPages"));
    Pages->addTab(buildUserPage(), QStringLiteral("用戶維護"));
    Pages->addTab(buildNoticePage(), QStringLiteral("門禁通知"));
    // This only sets the period; the timer stays off until something starts it.
    Timer1->setInterval(DefaultIntervalMs);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
}

QWidget* DoorAccessTab::buildUserPage() {
    // The position of an item is the voice kind sent to the controller, so the items must stay in
    // the order 0 to 3 of ControllerUser::voiceKind.
    QComboBox8->addItems({QStringLiteral("0 沒有"), QStringLiteral("1 掛號"),
                          QStringLiteral("2 寄物"), QStringLiteral("3 未繳")});
    // Only the display is masked; text() still returns the password as typed.
    Edit16->setEchoMode(QLineEdit::Password);
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("UserID"), Edit10);
    form->addRow(QStringLiteral("CardNo"), Edit14);
    form->addRow(QStringLiteral("姓名"), Edit15);
    form->addRow(QStringLiteral("語音"), QComboBox8);
    form->addRow(QStringLiteral("密碼"), Edit16);
    form->addRow(Button5);
    return page;
}

QWidget* DoorAccessTab::buildNoticePage() {
    Edit17->setMaximumWidth(40);
    auto* relay = new QHBoxLayout(Panel6);
    relay->addWidget(CheckBox1);
    relay->addWidget(Edit17);
    relay->addWidget(Button7);
    relay->addStretch();

    // The password column shows stars; quotes typed into the list are refused.
    GTIDBGrid1->setNPwdChar({QString(), QString(), QString(), QString(), QStringLiteral("*")});
    GTIDBGrid1->setNInputLimit(true);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Panel6);
    // The grid takes the height that the relay row leaves over.
    layout->addWidget(GTIDBGrid1, 1);
    return page;
}

void DoorAccessTab::showNotices(NoticeTable& fd_Notify_) {
    GTIDBGrid1->setDataSet(&fd_Notify_);
    // The column order is tied to the setNPwdChar list in buildNoticePage(): the star is its fifth
    // entry, and UserPwd is the fifth column here. Moving a column means moving that entry too, or
    // the passwords would no longer be the masked column.
    GTIDBGrid1->setColumns({
        noticeColumn(NoticeTable::UserId, 64),
        noticeColumn(NoticeTable::CardNo, 90),
        noticeColumn(NoticeTable::UserName, 120),
        noticeColumn(NoticeTable::VoiceKind, 40),
        noticeColumn(NoticeTable::UserPwd, 70),
        noticeColumn(NoticeTable::remark, 400),
    });
}
