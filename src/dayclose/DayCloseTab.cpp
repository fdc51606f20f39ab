/*
 * Builds the day close screen: creates its input boxes, buttons and tables, then arranges the day,
 * cash count and prints on the left and four titled groups on the right. No signal is connected
 * and no journal is read here; the widgets are public members for other code to fill and read.
 * Most widgets are made in the constructor's initializer list with the tab as parent, while the
 * boxes for notes and coins are made in its body, one per entry of CashCount::Denominations.
 * Layouts are built empty and handed upwards, so Qt's parent chain ends up owning them all.
 */
#include "dayclose/DayCloseTab.h"

#include "dayclose/TextTable.h"
#include "dayclose/logic/CashCount.h"
#include "platform/ui/Named.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The number of headers fixes the number of columns, and setRows pairs texts with titles by
// position alone, so a column added or moved here needs the same change wherever that table's rows
// are made.
TextTable* table(QWidget* parent, const char* name, const QStringList& headers) {
    return named(new TextTable(headers, parent), name);
}

// The day is picked from a calendar that drops down: the calendar is made when first opened,
// not each time the tab is.
QDateEdit* dayBox(QWidget* parent) {
    auto* box = named(new QDateEdit(parent), "DayBox");
    // A fixed pattern, so the day reads the same whatever the system's locale.
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setCalendarPopup(true);
    // Starts on the computer's current date; another day has to be picked.
    box->setDate(QDate::currentDate());
    return box;
}

// The range is needed because a QSpinBox stops at 99 by default, which would cut an opening float
// of 2000 down to 99. The minimum of 0 keeps negative counts out.
QSpinBox* countBox(QWidget* parent, const QString& name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 100000000);
    return box;
}

// Setting the layout also moves the widgets in it under the group box, although they were created
// as children of the tab. The layout must not already belong to another widget.
QGroupBox* group(const QString& title, QLayout* content, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setLayout(content);
    return box;
}

} // namespace

// Each widget gets the tab as parent, so Qt deletes it with the tab and the raw pointers hold for
// the tab's lifetime. Object names match the member names, which lets a widget be found by name.
DayCloseTab::DayCloseTab(QWidget* parent)
    : QWidget(parent)
    , DayBox(dayBox(this))
    , ChainStatus(named(new QLabel(this), "ChainStatus"))
    , TotalsTable(table(this, "TotalsTable",
                        {QStringLiteral("付款方式"), QStringLiteral("管理費筆數"),
                         QStringLiteral("管理費金額"), QStringLiteral("其他費用筆數"),
                         QStringLiteral("其他費用金額"), QStringLiteral("取消筆數"),
                         QStringLiteral("取消金額"), QStringLiteral("合計")}))
    , DayTotal(named(new QLabel(this), "DayTotal"))
    , CancelsTable(
          table(this, "CancelsTable",
                {QStringLiteral("時間"), QStringLiteral("住戶"), QStringLiteral("付款方式"),
                 QStringLiteral("金額"), QStringLiteral("原交易編號")}))
    , OutcomesTable(table(this, "OutcomesTable",
                          {QStringLiteral("編號"), QStringLiteral("時間"), QStringLiteral("作業"),
                           QStringLiteral("住戶"), QStringLiteral("金額"), QStringLiteral("結果"),
                           QStringLiteral("已知情形"), QStringLiteral("標記")}))
    , RecheckButton(named(new QPushButton(QStringLiteral("向系統查詢"), this), "RecheckButton"))
    , Evidence(named(new QPlainTextEdit(this), "Evidence"))
    , MarkNote(named(new QLineEdit(this), "MarkNote"))
    , MarkPostedButton(named(new QPushButton(QStringLiteral("已入帳"), this), "MarkPostedButton"))
    , MarkNotPostedButton(
          named(new QPushButton(QStringLiteral("未入帳"), this), "MarkNotPostedButton"))
    , FloatBox(countBox(this, QStringLiteral("FloatBox")))
    , CountDoneButton(named(new QPushButton(QStringLiteral("點算完成"), this), "CountDoneButton"))
    , CountResult(named(new QLabel(this), "CountResult"))
    , CountNote(named(new QLineEdit(this), "CountNote"))
    , CountNoteButton(
          named(new QPushButton(QStringLiteral("儲存差額說明"), this), "CountNoteButton"))
    , DrawerTable(table(this, "DrawerTable",
                        {QStringLiteral("編號"), QStringLiteral("時間"), QStringLiteral("原因"),
                         QStringLiteral("住戶"), QStringLiteral("金額"), QStringLiteral("送出"),
                         QStringLiteral("說明")}))
    , DrawerReason(named(new QLineEdit(this), "DrawerReason"))
    , DrawerReasonButton(
          named(new QPushButton(QStringLiteral("記錄開櫃原因"), this), "DrawerReasonButton"))
    , ExportButton(named(new QPushButton(QStringLiteral("匯出CSV"), this), "ExportButton"))
    , PrintButton(named(new QPushButton(QStringLiteral("列印日結"), this), "PrintButton"))
    , PrintThermalButton(
          named(new QPushButton(QStringLiteral("列印短版"), this), "PrintThermalButton")) {
    setObjectName(QStringLiteral("TabSheetDayClose"));
    // Stops typing only; the program can still set the text.
    Evidence->setReadOnly(true);
    // Caps the height in pixels, so that the spare height of the group goes to the outcomes table
    // above it.
    Evidence->setMaximumHeight(60);
    MarkNote->setPlaceholderText(QStringLiteral("簡短說明"));
    CountNote->setPlaceholderText(QStringLiteral("差額不為零時的說明"));
    DrawerReason->setPlaceholderText(QStringLiteral("手動開櫃的原因"));

    auto* left = new QVBoxLayout;
    left->addWidget(DayBox);
    left->addWidget(ChainStatus);
    auto* count = new QFormLayout;
    count->addRow(QStringLiteral("開帳零用金"), FloatBox);
    // The pointers in PiecesBoxes are null until this loop has run. Box i stands for
    // Denominations[i], the same order as CashCount::pieces: i = 0 gives "PiecesBox2000" labelled
    // 2000元, and i = 8 gives "PiecesBox1" labelled 1元. Reordering the denominations therefore
    // moves the boxes along with them.
    for (size_t i = 0; i < PiecesBoxes.size(); ++i) {
        const int64_t unit = CashCount::Denominations.at(i);
        PiecesBoxes.at(i) = countBox(this, QStringLiteral("PiecesBox%1").arg(unit));
        count->addRow(QStringLiteral("%1元").arg(unit), PiecesBoxes.at(i));
    }
    // A row added without a label spans both columns of the form.
    count->addRow(CountDoneButton);
    count->addRow(CountResult);
    count->addRow(CountNote);
    count->addRow(CountNoteButton);
    left->addWidget(group(QStringLiteral("點鈔"), count, this));
    auto* prints = new QHBoxLayout;
    prints->addWidget(ExportButton);
    prints->addWidget(PrintButton);
    prints->addWidget(PrintThermalButton);
    left->addLayout(prints);
    // Takes up the spare height, so the controls stay together at the top.
    left->addStretch(1);

    auto* totals = new QVBoxLayout;
    totals->addWidget(TotalsTable);
    totals->addWidget(DayTotal);
    auto* cancels = new QVBoxLayout;
    cancels->addWidget(CancelsTable);
    auto* outcomes = new QVBoxLayout;
    outcomes->addWidget(OutcomesTable);
    auto* markRow = new QHBoxLayout;
    markRow->addWidget(RecheckButton);
    // Only the note stretches; the buttons around it keep their natural width.
    markRow->addWidget(MarkNote, 1);
    markRow->addWidget(MarkPostedButton);
    markRow->addWidget(MarkNotPostedButton);
    outcomes->addLayout(markRow);
    outcomes->addWidget(Evidence);
    auto* drawer = new QVBoxLayout;
    drawer->addWidget(DrawerTable);
    auto* reasonRow = new QHBoxLayout;
    reasonRow->addWidget(DrawerReason, 1);
    reasonRow->addWidget(DrawerReasonButton);
    drawer->addLayout(reasonRow);

    auto* right = new QVBoxLayout;
    // The last numbers share out the height as 3:1:2:2, so of 800 pixels about 300 go to the
    // totals, 100 to the cancels and 200 to each of the others, as far as the minimum sizes allow.
    right->addWidget(group(QStringLiteral("收款合計"), totals, this), 3);
    right->addWidget(group(QStringLiteral("交易取消"), cancels, this), 1);
    right->addWidget(group(QStringLiteral("待確認結果"), outcomes, this), 2);
    right->addWidget(group(QStringLiteral("開錢櫃紀錄"), drawer, this), 2);

    // Made with the tab as parent, this becomes the tab's own layout, and adding the two columns
    // brings everything in them under it. Only the right column stretches, so a wider window gives
    // its extra width to the tables.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
}
