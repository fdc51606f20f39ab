/*
 * Lets the clerk choose several sort fields in a small second grid with an in-memory table of its
 * own. Construction builds that table, attaches it to the list, places the window and fills in one
 * record per column. Ticking runs numberTick through the tick field's validation; the button runs
 * apply, which reads the numbered fields in order and hands them to the grid's table. Losing the
 * focus hides the list, and its button with it.
 */
#include "controls/GridSortWindow.h"

#include "controls/GTIDBGrid.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/MemoryTable.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace {

// This text and the next three are the field names of the list's table, so lookups and the
// read-only rule depend on them.
const QString kOrder = QStringLiteral("順序");
const QString kTick = QStringLiteral("選");
const QString kCaption = QStringLiteral("欄位說明");
const QString kFieldName = QStringLiteral("欄位名稱");
const QString kHint = QStringLiteral("按排序或滑鼠點其他地方即可關閉");

// Light green titles, a white list and a light aqua button.
const QColor kTitleColour(0x65, 0xF5, 0x50);
const QColor kButtonColour(0x80, 0xFF, 0xFF);

// A length laid out for an 800 × 600 screen, on this screen; halves go to the even neighbour.
int scaled(int length, int screenLength, int designLength) {
    // 522 on a screen 1920 wide is 2.4 × 522 = 1252.8, so 1253; in the default rounding mode 2.5
    // gives 2 and 3.5 gives 4.
    return int(std::nearbyint(double(screenLength) / designLength * length));
}

} // namespace

GridSortWindow::GridSortWindow(TGTIDBGrid& grid, Dialogs& dialogs, const QStringList& orderFields)
    : QObject(&grid)
    , m_grid(grid)
    , gt_SortDB(new MemoryTable(QString(), this))
    , gt_SortGD(new TGTIDBGrid(dialogs, grid.parentWidget() ? grid.parentWidget() : &grid))
    , gt_Bt(new QPushButton(QStringLiteral("排序"), gt_SortGD)) {
    buildTable();
    gt_SortGD->setFixedColor(kTitleColour);
    gt_SortGD->setColor(Qt::white);
    gt_SortGD->setNBoolChk(true);
    gt_SortGD->setToolTip(kHint);
    gt_SortGD->setDataSet(gt_SortDB);
    gt_SortGD->installEventFilter(this);
    // A button that takes no focus, so pressing it does not first hide the window.
    gt_Bt->setFocusPolicy(Qt::NoFocus);
    gt_Bt->setFlat(true);
    gt_Bt->setAutoFillBackground(true);
    QPalette button = gt_Bt->palette();
    button.setColor(QPalette::Button, kButtonColour);
    gt_Bt->setPalette(button);
    connect(gt_Bt, &QPushButton::clicked, this, &GridSortWindow::apply);
    placeWindow();
    fill(orderFields);
    QList<TGTIDBGridColumn> columns = gt_SortGD->Columns();
    // The clerk can change only the tick; order, title and field name are written by code, through
    // the table.
    for (TGTIDBGridColumn& column : columns)
        column.ReadOnly = column.FieldName != kTick;
    gt_SortGD->setColumns(columns);
    showAgain();
}

void GridSortWindow::buildTable() {
    gt_SortDB->AddField(FieldDef(kOrder, FieldType::Int32));
    FieldDef tick = FieldDef::text(kTick, 1, TextWidthUnit::Characters);
    tick.OnValidate = [this](Field& field, const FieldValue& newValue) {
        numberTick(field, newValue);
    };
    gt_SortDB->AddField(std::move(tick));
    gt_SortDB->AddField(FieldDef::text(kCaption, 20, TextWidthUnit::Characters));
    gt_SortDB->AddField(FieldDef::text(kFieldName, 20, TextWidthUnit::Characters));
    gt_SortDB->CreateDataSet();
}

void GridSortWindow::placeWindow() {
    const QSize screen = m_grid.screen()->geometry().size();
    // Just below the grid's titles, a little in from its left edge.
    const QPoint gridCorner = gt_SortGD->parentWidget() == &m_grid ? QPoint() : m_grid.pos();
    const int titleHeight = QFontInfo(m_grid.font()).pixelSize();
    gt_SortGD->setGeometry(gridCorner.x() + 20, gridCorner.y() + titleHeight + 15,
                           scaled(522, screen.width(), 800), scaled(128, screen.height(), 600));
    const int buttonWidth = scaled(50, screen.width(), 800);
    // Measured back from the list's right edge: on an 800 × 600 screen the button starts at 522 -
    // 50 - 23 = 449.
    gt_Bt->setGeometry(gt_SortGD->width() - buttonWidth - scaled(23, screen.width(), 800), 0,
                       buttonWidth, scaled(20, screen.height(), 600));
}

void GridSortWindow::fill(const QStringList& orderFields) {
    for (const TGTIDBGridColumn& column : m_grid.Columns()) {
        gt_SortDB->Append();
        gt_SortDB->FieldByName(kTick).SetValue(QStringLiteral("N"));
        gt_SortDB->FieldByName(kCaption).SetValue(column.TitleCaption);
        gt_SortDB->FieldByName(kFieldName).SetValue(column.FieldName);
        gt_SortDB->Post();
    }
    // A name that matches no column is skipped but keeps its position, so the names after it are
    // not renumbered.
    for (int position = 0; position < orderFields.size(); ++position) {
        if (!gt_SortDB->Locate(kFieldName, orderFields[position], Qt::CaseInsensitive))
            continue;
        gt_SortDB->Edit();
        gt_SortDB->FieldByName(kTick).SetValue(QStringLiteral("Y"));
        // Written after the tick, because the tick's validation sets a number too: if the first of
        // two names is missing, that gives the second 1, and this line makes it 2.
        gt_SortDB->FieldByName(kOrder).SetValue(position + 1);
        gt_SortDB->Post();
    }
    gt_SortDB->First();
}

void GridSortWindow::numberTick(Field& tick, const FieldValue& newValue) {
    Field order = tick.DataSet().FieldByName(kOrder);
    if (newValue.toText() != QLatin1String("Y")) {
        order.Clear();
        return;
    }
    // Gaps are not closed: after 1, 2, 3 with 2 unticked, the next tick gets 4, and the sequence
    // 1, 3, 4 still gives the right order. A null maximum, with nothing numbered yet, starts at 1.
    const FieldValue highest = tick.DataSet().MaxValue(kOrder);
    order.SetValue(highest.isNull() ? 1 : highest.toInteger() + 1);
}

void GridSortWindow::showAgain() {
    gt_SortGD->show();
    gt_SortGD->raise();
    gt_SortGD->setFocus(Qt::OtherFocusReason);
}

bool GridSortWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gt_SortGD && event->type() == QEvent::FocusOut) {
        // Another control took the focus: the window goes; leaving the program keeps it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* now = QApplication::focusWidget();
        // An editor opened in a cell is a descendant of the list, and focus moving there must not
        // hide it.
        const bool stillInside = now != nullptr && gt_SortGD->isAncestorOf(now);
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !stillInside)
            gt_SortGD->hide();
    }
    return QObject::eventFilter(watched, event);
}

void GridSortWindow::apply() {
    gt_SortGD->hide();
    MemoryTable* table = m_grid.DataSet();
    if (table == nullptr || !table->Active())
        return;
    try {
        // The ticked fields in the order they were ticked, each followed by ";".
        QString joined;
        // Sorting the list by its Int32 order field makes the walk follow the ticking, 10 after 9;
        // unticked lines have no number and are passed over.
        gt_SortDB->SetIndexFieldNames(kOrder);
        for (gt_SortDB->First(); !gt_SortDB->Eof(); gt_SortDB->Next())
            if (!gt_SortDB->FieldByName(kOrder).IsNull())
                joined += gt_SortDB->FieldByName(kFieldName).AsString() + QLatin1Char(';');
        gt_SortDB->SetIndexFieldNames({});
        if (!joined.isEmpty()) {
            // An order the table already has, by index name or by fields, is cleared before the
            // new one is set; with nothing ticked it stays.
            if (!table->IndexName().isEmpty())
                table->SetIndexName({});
            table->SetIndexFieldNames({});
            // "DEPT;NAME;" loses its last separator and becomes "DEPT;NAME".
            joined.chop(1);
            table->SetIndexFieldNames(joined);
        }
    } catch (const DataSetError& error) {
        m_grid.raiseError(error.message());
        return;
    }
    emit applied();
}
