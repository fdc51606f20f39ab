#include "discounts/DiscountTab.h"

#include "controls/CSDBNavBar.h"
#include "controls/TQEdit.h"
#include "discounts/PickListDelegate.h"
#include "platform/dataset/MemoryTable.h"
#include "platform/dataset/TableModel.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The rule list's fields as grid columns.
constexpr int kMonthsColumn = 0;
constexpr int kRateColumn = 1;
constexpr int kIdColumn = 2;
constexpr int kKindColumn = 3;

TQEdit* numericBox(const char* name, const QString& text) {
    auto* box = named(new TQEdit, name);
    box->setNIsNumber(true);
    box->setText(text);
    return box;
}

} // namespace

DiscountTab::DiscountTab(QWidget* parent)
    : QWidget(parent)
    , CheckBox2(named(new QCheckBox(QStringLiteral("逾期折扣")), "CheckBox2"))
    , Button4(named(new QPushButton(QStringLiteral("執行修改")), "Button4"))
    , QEdit1(numericBox("QEdit1", QStringLiteral("12")))
    , QEdit2(numericBox("QEdit2", QStringLiteral("1")))
    , QEdit3(numericBox("QEdit3", QStringLiteral("0.9167")))
    , CSDBNavBar1(named(new TCSDBNavBar, "CSDBNavBar1"))
    , DBGrid1(named(new QTableView, "DBGrid1"))
    , DBGrid1PickLists(new PickListDelegate(this)) {
    setObjectName(QStringLiteral("TabSheet3"));
    QEdit3->setReadOnly(true);
    CSDBNavBar1->setNBtnsVisible(nbBit(NBInsert) | nbBit(NBDelete) | nbBit(NBSave) |
                                 nbBit(NBCancel));

    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << QString::number(month);
    DBGrid1PickLists->setPickList(kMonthsColumn, months);
    DBGrid1PickLists->setPickList(kKindColumn,
                                  {QStringLiteral("1 管理費"), QStringLiteral("2 總金額")});
    DBGrid1->setItemDelegate(DBGrid1PickLists);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTopPanel());
    layout->addWidget(CSDBNavBar1);
    layout->addWidget(DBGrid1, 1);
}

QWidget* DiscountTab::buildTopPanel() {
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("折扣計算")), 0, 0, 1, 3);
    grid->addWidget(CheckBox2, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("繳費月數")), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("折扣月數")), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("折扣")), 1, 2);
    grid->addWidget(QEdit1, 2, 0);
    grid->addWidget(QEdit2, 2, 1);
    grid->addWidget(QEdit3, 2, 2);
    grid->addWidget(Button4, 2, 3);
    grid->setColumnStretch(4, 1);
    return panel;
}

void DiscountTab::bindRules(MemoryTable& ClientDataSet1) {
    DBGrid1Model = new TableModel(ClientDataSet1, this);
    DBGrid1->setModel(DBGrid1Model);
    DBGrid1->setColumnHidden(kIdColumn, true);
    DBGrid1->setColumnWidth(kMonthsColumn, 71);
    DBGrid1->setColumnWidth(kRateColumn, 56);
    DBGrid1->setColumnWidth(kKindColumn, 117);
    CSDBNavBar1->setNDataSource(&ClientDataSet1);
}
