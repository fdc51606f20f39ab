/*
 * Creates the settings tab's widgets and arranges them as a form above a read-only log. No signal
 * is connected and no setting is loaded here, so the port fields start empty.
 */
#include "payment/DeviceTestTab.h"

#include "controls/TQComboBox.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

DeviceTestTab::DeviceTestTab(QWidget* parent)
    : QWidget(parent)
    , Edit2(named(new QLineEdit(this), "Edit2"))
    , Button1(named(new QPushButton(QStringLiteral("連線"), this), "Button1"))
    , BitBtn1(named(new QPushButton(QStringLiteral("EDC重開機"), this), "BitBtn1"))
    , Edit6(named(new QLineEdit(this), "Edit6"))
    , Button2(named(new QPushButton(QStringLiteral("連線"), this), "Button2"))
    , BitBtn8(named(new QPushButton(QStringLiteral("開啟"), this), "BitBtn8"))
    , QComboBox7(named(new TQComboBox(this), "QComboBox7"))
    , CheckBox3(named(new QCheckBox(QStringLiteral("印 繳費/社區 訊息"), this), "CheckBox3"))
    , CheckBox4(named(new QCheckBox(QStringLiteral("印 App QRCode"), this), "CheckBox4"))
    , Memo1(named(new QPlainTextEdit(this), "Memo1")) {
    setObjectName(QStringLiteral("TabSheet2"));
    QComboBox7->addItems({QStringLiteral("1 住戶收執聯"), QStringLiteral("2 管委會存查/住戶收執聯"),
                          QStringLiteral("3 管理公司/管委會/住戶")});
    // One value for each item above, in the same order; an added item needs its value at the same
    // position.
    QComboBox7->setNValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Has to follow addItems(), since a combo box selects its first item when an empty one is
    // filled; -1 leaves nothing selected.
    QComboBox7->setCurrentIndex(-1);
    Memo1->setReadOnly(true);

    // The form and its rows are created without a parent; addRow() and addLayout() pass them on to
    // the tab's own layout.
    auto* form = new QFormLayout;
    auto* terminalRow = new QHBoxLayout;
    terminalRow->addWidget(Edit2);
    terminalRow->addWidget(Button1);
    terminalRow->addWidget(BitBtn1);
    form->addRow(QStringLiteral("刷卡連接埠："), terminalRow);
    auto* drawerRow = new QHBoxLayout;
    drawerRow->addWidget(Edit6);
    drawerRow->addWidget(Button2);
    drawerRow->addWidget(BitBtn8);
    form->addRow(QStringLiteral("錢櫃連接埠："), drawerRow);
    form->addRow(QStringLiteral("感應紙列印張數"), QComboBox7);
    form->addRow(CheckBox3);
    form->addRow(CheckBox4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The stretch of 1 gives the log the height left over by the form.
    layout->addWidget(Memo1, 1);
}
