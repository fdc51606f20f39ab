#include "billing/FeeTab.h"

#include "billing/AmountBox.h"
#include "billing/BarcodeEntry.h"
#include "billing/HouseholdChoiceBox.h"
#include "billing/ManagementFeeSheet.h"
#include "platform/ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

FeeTab::FeeTab(QWidget* parent)
    : QWidget(parent)
    , SourceGroup(named(new QGroupBox(QStringLiteral("收費來源"), this), "GroupBox1"))
    , ConfirmGroup(named(new QGroupBox(QStringLiteral("收費資料確認"), this), "GroupBox2"))
    , PayGroup(named(new QGroupBox(QStringLiteral("繳費方式"), this), "GroupBox3"))
    , BarcodeBox(new BarcodeEntry(SourceGroup))
    , Edit1(BarcodeBox->Edit1)
    , GroupBox4(new HouseholdChoiceBox(SourceGroup))
    , PageControl3(named(new QTabWidget(SourceGroup), "PageControl3"))
    , TabSheet10(new ManagementFeeSheet)
    , TabSheet11(named(new QWidget, "TabSheet11"))
    , Memo2(named(new QPlainTextEdit(ConfirmGroup), "Memo2"))
    , Amounts(new AmountBox(ConfirmGroup))
    , RadioButton3(named(new QRadioButton(QStringLiteral("A4"), PayGroup), "RadioButton3"))
    , RadioButton4(named(new QRadioButton(QStringLiteral("感應紙"), PayGroup), "RadioButton4"))
    , BitBtn3(named(new QPushButton(QStringLiteral("信用卡"), PayGroup), "BitBtn3"))
    , BitBtn4(named(new QPushButton(QStringLiteral("SmartPay"), PayGroup), "BitBtn4"))
    , BitBtn16(named(new QPushButton(QStringLiteral("開錢櫃"), PayGroup), "BitBtn16"))
    , BitBtn9(named(new QPushButton(QStringLiteral("系統登出"), PayGroup), "BitBtn9"))
    , BitBtn15(named(new QPushButton(QStringLiteral("清除畫面"), PayGroup), "BitBtn15")) {
    setObjectName(QStringLiteral("TabSheet1"));
    PageControl3->addTab(TabSheet10, QStringLiteral("管理費"));
    PageControl3->addTab(TabSheet11, QStringLiteral("其他費用"));
    Memo2->setReadOnly(true);
    RadioButton3->setChecked(true);
    // The pay buttons wait for something to pay.
    BitBtn3->setEnabled(false);
    BitBtn4->setEnabled(false);

    auto* sourceLayout = new QVBoxLayout(SourceGroup);
    sourceLayout->addWidget(BarcodeBox);
    sourceLayout->addWidget(GroupBox4);
    sourceLayout->addWidget(PageControl3);
    auto* confirmLayout = new QVBoxLayout(ConfirmGroup);
    confirmLayout->addWidget(Memo2);
    confirmLayout->addWidget(Amounts);
    auto* payLayout = new QVBoxLayout(PayGroup);
    auto* paper = new QHBoxLayout;
    paper->addWidget(RadioButton3);
    paper->addWidget(RadioButton4);
    payLayout->addLayout(paper);
    payLayout->addWidget(BitBtn3);
    payLayout->addWidget(BitBtn4);
    payLayout->addStretch();
    payLayout->addWidget(BitBtn16);
    payLayout->addWidget(BitBtn15);
    payLayout->addWidget(BitBtn9);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(SourceGroup, 3);
    layout->addWidget(ConfirmGroup, 4);
    layout->addWidget(PayGroup, 2);
}

void FeeTab::hideSheetHeaders() {
    PageControl3->tabBar()->hide();
}
