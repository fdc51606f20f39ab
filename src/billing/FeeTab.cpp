/*
 * Builds the fee tab as three columns side by side: where a charge comes from, what it contains
 * and how it is paid. The widgets are created in the initializer list, arranged in the constructor
 * body and reached by other classes through the tab's members. The page for other fees starts as
 * an empty widget that installOtherFeeSheet later exchanges for the real one.
 */
#include "billing/FeeTab.h"

#include "billing/AmountBox.h"
#include "billing/BarcodeEntry.h"
#include "billing/HouseholdChoiceBox.h"
#include "billing/ManagementFeeSheet.h"
#include "platform/ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// Members are initialized in the order the class declares them, not in the order written here. The
// three groups must therefore be declared before the widgets that take them as parent, and
// BarcodeBox before Edit1, which is just a second pointer to the box inside it.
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
    , BitBtn3(disabledButton(QStringLiteral("信用卡"), "BitBtn3"))
    , BitBtn4(disabledButton(QStringLiteral("SmartPay"), "BitBtn4"))
    , BitBtn5(disabledButton(QStringLiteral("現金付款"), "BitBtn5"))
    , BitBtn11(disabledButton(QStringLiteral("支票"), "BitBtn11"))
    , BitBtn12(disabledButton(QStringLiteral("無摺存款"), "BitBtn12"))
    , BitBtn13(disabledButton(QStringLiteral("轉帳"), "BitBtn13"))
    , BitBtn14(disabledButton(QStringLiteral("匯款"), "BitBtn14"))
    , BitBtn6(disabledButton(QStringLiteral("一卡通"), "BitBtn6"))
    , BitBtn7(disabledButton(QStringLiteral("悠遊卡"), "BitBtn7"))
    , BitBtn10(disabledButton(QStringLiteral("列印收據"), "BitBtn10"))
    , BitBtn17(disabledButton(QStringLiteral("交易取消"), "BitBtn17"))
    , BitBtn16(named(new QPushButton(QStringLiteral("開錢櫃"), PayGroup), "BitBtn16"))
    , BitBtn9(named(new QPushButton(QStringLiteral("系統登出"), PayGroup), "BitBtn9"))
    , BitBtn15(named(new QPushButton(QStringLiteral("清除畫面"), PayGroup), "BitBtn15")) {
    setObjectName(QStringLiteral("TabSheet1"));
    // Both pages were created without a parent; adding them makes the tab widget their owner.
    PageControl3->addTab(TabSheet10, QStringLiteral("管理費"));
    PageControl3->addTab(TabSheet11, QStringLiteral("其他費用"));
    Memo2->setReadOnly(true);
    // Radio buttons with the same parent exclude each other, so choosing the other paper clears
    // this one.
    RadioButton3->setChecked(true);
    // The enabled selector keeps the button in its normal disabled look until there is something
    // to cancel.
    BitBtn17->setStyleSheet(QStringLiteral("QPushButton:enabled { color: red; }"));

    auto* sourceLayout = new QVBoxLayout(SourceGroup);
    sourceLayout->addWidget(BarcodeBox);
    sourceLayout->addWidget(GroupBox4);
    sourceLayout->addWidget(PageControl3);
    auto* confirmLayout = new QVBoxLayout(ConfirmGroup);
    confirmLayout->addWidget(Memo2);
    confirmLayout->addWidget(Amounts);
    auto* payLayout = new QVBoxLayout(PayGroup);
    auto* paper = new QHBoxLayout;
    paper->addWidget(new QLabel(QStringLiteral("紙張："), PayGroup));
    paper->addWidget(RadioButton3);
    paper->addWidget(RadioButton4);
    payLayout->addLayout(paper);
    // The order of the list is also the order of the buttons on screen.
    for (QPushButton* button : payButtons())
        payLayout->addWidget(button);
    // These two start disabled as well but are not in payButtons(), so code that goes through that
    // list does not reach them.
    payLayout->addWidget(BitBtn6);
    payLayout->addWidget(BitBtn7);
    // Takes up the spare height, which keeps the ways to pay at the top and the remaining buttons
    // at the bottom.
    payLayout->addStretch();
    payLayout->addWidget(BitBtn10);
    payLayout->addWidget(BitBtn17);
    payLayout->addWidget(BitBtn16);
    payLayout->addWidget(BitBtn15);
    payLayout->addWidget(BitBtn9);

    auto* layout = new QHBoxLayout(this);
    // The stretch factors divide the width 3:4:2, so 900 pixels become about 300, 400 and 200
    // where the contents allow it.
    layout->addWidget(SourceGroup, 3);
    layout->addWidget(ConfirmGroup, 4);
    layout->addWidget(PayGroup, 2);
}

// Hides the headers only: code can still switch pages, as the bill query does.
void FeeTab::hideSheetHeaders() {
    PageControl3->tabBar()->hide();
}

QList<QPushButton*> FeeTab::payButtons() const {
    return {BitBtn3, BitBtn4, BitBtn5, BitBtn11, BitBtn12, BitBtn13, BitBtn14};
}

// Runs while the members are still being initialized, so it may rely on PayGroup but not on
// members declared after the buttons.
QPushButton* FeeTab::disabledButton(const QString& caption, const char* name) {
    auto* button = named(new QPushButton(caption, PayGroup), name);
    button->setEnabled(false);
    return button;
}

// Puts the given sheet in the place of the current other-fees page and hands it to the tab widget.
// The old page is deleted, so a pointer to it taken earlier must not be used afterwards.
void FeeTab::installOtherFeeSheet(QWidget* sheet) {
    // Position and front state are read before the removal, after which indexOf would give -1 and
    // another page would be current.
    const int page = PageControl3->indexOf(TabSheet11);
    const bool inFront = PageControl3->currentIndex() == page;
    PageControl3->removeTab(page);
    // removeTab only takes the page out of the tab widget and does not delete it.
    delete TabSheet11;
    TabSheet11 = sheet;
    PageControl3->insertTab(page, sheet, QStringLiteral("其他費用"));
    // Inserting a page does not bring it to the front, so a page that was showing has to be
    // selected again.
    if (inFront)
        PageControl3->setCurrentIndex(page);
}
