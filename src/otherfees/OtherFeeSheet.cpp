/*
 * Lays out one grid over the fee table and lets the tick column be locked and unlocked. The
 * constructor fixes the column order, and setTicksEditable relies on it by addressing the tick as
 * column 0.
 */
#include "otherfees/OtherFeeSheet.h"

#include "controls/GTIDBGrid.h"
#include "otherfees/OtherFeeTable.h"
#include "platform/ui/Named.h"

#include <QVBoxLayout>

namespace {

// The grid's sizes as pixel heights of the Ming typeface the office uses.
QFont mingFont(int pixelHeight) {
    QFont font(QStringLiteral("細明體"));
    // A pixel size, unlike a point size, does not change with the screen's DPI, so the text keeps
    // its proportion to the column widths given in pixels.
    font.setPixelSize(pixelHeight);
    return font;
}

TGTIDBGridColumn columnOf(const QString& field, int width, bool readOnly, bool visible = true) {
    TGTIDBGridColumn column;
    column.FieldName = field;
    column.Width = width;
    column.ReadOnly = readOnly;
    column.Visible = visible;
    column.TitleFont = mingFont(17);
    return column;
}

} // namespace

OtherFeeSheet::OtherFeeSheet(OtherFeeTable& cds_other_, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , GTIDBGrid2(named(new TGTIDBGrid(dialogs, this), "GTIDBGrid2")) {
    setObjectName(QStringLiteral("OtherFeeSheet"));
    GTIDBGrid2->setFont(mingFont(16));
    GTIDBGrid2->setNBoolChk(true);
    GTIDBGrid2->setNInputLimit(true);
    GTIDBGrid2->setDataSet(&cds_other_);
    GTIDBGrid2->setColumns({
        columnOf(OtherFeeTable::as_Sel, 28, false),
        columnOf(OtherFeeTable::ai_Qty, 40, true, false),
        columnOf(OtherFeeTable::item, 142, true),
        columnOf(OtherFeeTable::fee, 72, true),
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GTIDBGrid2);
}

void OtherFeeSheet::setTicksEditable(bool editable) {
    // Works on a copy of the column that is put back whole, so width, title font and visibility
    // stay as they were.
    TGTIDBGridColumn tick = GTIDBGrid2->column(0);
    tick.ReadOnly = !editable;
    GTIDBGrid2->setColumn(0, tick);
}
