/*
 * Builds a tab with one grid over a three-field table that the tab owns; the constructor does all
 * the work and adds no records.
 */
#include "discounts/SurchargeTab.h"

#include "platform/dataset/MemoryTable.h"
#include "platform/dataset/TableModel.h"
#include "platform/ui/Named.h"

#include <QHBoxLayout>
#include <QTableView>

SurchargeTab::SurchargeTab(QWidget* parent)
    : QWidget(parent)
    , cds_PayFee_(new MemoryTable(QStringLiteral("cds_PayFee_"), this))
    , DBGrid2(named(new QTableView, "DBGrid2"))
    , DBGrid2Model(new TableModel(*cds_PayFee_, this)) {
    setObjectName(QStringLiteral("TabSheet9"));
    cds_PayFee_->AddField(FieldDef(QStringLiteral("ID"), FieldType::Int32));
    cds_PayFee_->AddField(FieldDef::text(QStringLiteral("PayKind"), 1, TextWidthUnit::Characters,
                                         QStringLiteral("付款種類")));
    cds_PayFee_->AddField(
        FieldDef(QStringLiteral("FeeRate"), FieldType::Float, QStringLiteral("手續費率")));
    DBGrid2->setModel(DBGrid2Model);
    // Hides ID, field 0. Hiding and widths follow setModel, because before it the header has no
    // sections they could act on.
    DBGrid2->setColumnHidden(0, true);
    DBGrid2->setColumnWidth(1, 86);
    DBGrid2->setColumnWidth(2, 88);

    auto* layout = new QHBoxLayout(this);
    // Equal stretch factors share the width between the grid and empty space.
    layout->addWidget(DBGrid2, 1);
    layout->addStretch(1);
}
