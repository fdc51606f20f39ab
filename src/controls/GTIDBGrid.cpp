/*
 * Shows a MemoryTable as a grid and turns keys and mouse presses into actions on it. The table's
 * current record and the view's current cell follow each other: followCurrentRecord moves the cell
 * after the table, currentChanged moves the table after the cell. Columns are kept in FColumns,
 * and applyColumns hands them to the model, the headers and the frozen view, which must follow
 * each change of layout. Presses in scrollable cells, frozen cells and the indicator meet in
 * afterMouseDown and gridMouseUp. Refusals of the table reach the clerk through runReporting.
 */
#include "controls/GTIDBGrid.h"

#include "controls/GridCellPainter.h"
#include "controls/GridCellText.h"
#include "controls/GridColumnSearch.h"
#include "controls/GridDetailWindow.h"
#include "controls/GridFrozenColumns.h"
#include "controls/GridIndicatorColumn.h"
#include "controls/GridKeys.h"
#include "controls/GridSortWindow.h"
#include "controls/GridTitleRow.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/MemoryTable.h"
#include "platform/dataset/TableModel.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>

namespace {

const QString kHelpCaption = QStringLiteral("資料格子使用說明");
const QString kHelpHint = QStringLiteral("按[F1]顯示使用說明!!");
// Hints of grids that once opened the sort window by other keys; they now point to F1.
const QStringList kOldSortHints{QStringLiteral("按Shift鍵 + 滑鼠左鍵即可出現排序視窗！"),
                                QStringLiteral("按 Alt 鍵 + 滑鼠左鍵即可出現排序視窗！")};
const QString kNoScrollableColumn = QStringLiteral("凍結的欄位必須少於全部欄位");

// Runs a step of a key or mouse rule; a refusal of the table goes to the general error box.
bool runReporting(const TGTIDBGrid& grid, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const DataSetError& error) {
        grid.raiseError(error.message());
        return false;
    }
}

} // namespace

const QColor TGTIDBGrid::kDefaultColor = QColor(0xEF, 0xF2, 0xAA);
const QColor TGTIDBGrid::kDefaultActiveColor = QColor(0xFF, 0x9C, 0x17);
const QColor TGTIDBGrid::kDefaultSelectColor = QColor(0x00, 0x00, 0x80);
const TGridOptions TGTIDBGrid::kDefaultOptions = dgEditing | dgTitles | dgIndicator |
                                                 dgColumnResize | dgColLines | dgRowLines | dgTabs |
                                                 dgConfirmDelete | dgTitleClick | dgTitleHotTrack;

TGTIDBGrid::TGTIDBGrid(Dialogs& dialogs, QWidget* parent)
    : QTableView(parent)
    , FDialogs(dialogs)
    , FPainter(new GridCellPainter(*this))
    , FTitleRow(new GridTitleRow(*this, this))
    , FIndicator(new GridIndicatorColumn(*this, this))
    , FFrozen(nullptr)
    , FFixedColor(palette().color(QPalette::Button)) {
    setHorizontalHeader(FTitleRow);
    setVerticalHeader(FIndicator);
    // Title and indicator clicks follow the grid's own rules, not the view's column and row
    // selection.
    for (QHeaderView* header :
         {static_cast<QHeaderView*>(FTitleRow), static_cast<QHeaderView*>(FIndicator)}) {
        disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
        disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
        // Lets eventFilter see the header's mouse events before the header does. It consumes those
        // of the indicator, but only takes notes on those of the titles.
        header->viewport()->installEventFilter(this);
    }
    setItemDelegate(FPainter);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    // scrollTo corrects the scroll bar by a number of pixels, which is right only while the bar
    // counts in pixels and not in columns.
    setHorizontalScrollMode(ScrollPerPixel);
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(AnyKeyPressed | EditKeyPressed | SelectedClicked | DoubleClicked);
    followFont();
    // Made late, once the headers and the delegate are in place. Until then FFrozen is null, which
    // updateGeometries has to allow for.
    FFrozen = new GridFrozenColumns(*this);
    connect(FTitleRow, &QHeaderView::sectionClicked, this, &TGTIDBGrid::titleClick);
    connect(FTitleRow, &QHeaderView::sectionMoved, this, [this] { gb_TitleClick = false; });
    connect(FTitleRow, &QHeaderView::sectionResized, this, [this] {
        updateTitleRowHeight();
        FFrozen->follow();
    });
    connect(FFrozen->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TGTIDBGrid::titleClick);
    setOptions(kDefaultOptions);
    setColor(kDefaultColor);
}

TGTIDBGrid::~TGTIDBGrid() {
    // The detail window gives the table its previous after-scroll hook back while both still live.
    closeDetailWindow();
}

// ---- binding

void TGTIDBGrid::setDataSet(MemoryTable* table) {
    if (FDataSet == table)
        return;
    // The window goes first, while FDataSet still names the table it was opened on. The old table
    // is then disconnected before the new one takes its place, so its signals no longer reach a
    // grid that shows other records.
    closeDetailWindow();
    if (FDataSet)
        disconnect(FDataSet, nullptr, this, nullptr);
    FDataSet = table;
    bindModel();
    if (table == nullptr)
        return;
    // A table that goes first unbinds the grid, so nothing reads it afterwards.
    connect(table, &QObject::destroyed, this, &TGTIDBGrid::unbindGoneDataSet);
    installDataSetHooks();
    if (table->Active())
        dataSetOpened();
}

void TGTIDBGrid::unbindGoneDataSet() {
    // The table's pointer already reads empty here; its model must go before anything reads it.
    FDataSet = nullptr;
    FHookedDataSet = nullptr;
    closeDetailWindow();
    bindModel();
}

// Makes a fresh model for the bound table, or none without a table. The old model is deleted only
// after setModel has moved the view off it. The columns are applied last, because their field
// numbers are looked up in the new table and handed to the new model.
void TGTIDBGrid::bindModel() {
    TableModel* old = FModel;
    FModel = FDataSet ? new TableModel(*FDataSet, this) : nullptr;
    if (FModel != nullptr)
        connect(FModel, &TableModel::valueRefused, this, &TGTIDBGrid::raiseError);
    setModel(FModel);
    delete old;
    if (FColumnsFromFields)
        rebuildDefaultColumns();
    applyColumns();
}

void TGTIDBGrid::installDataSetHooks() {
    // Once per table, tied to both lives: the connections end with the grid or the table.
    if (FHookedDataSet == FDataSet)
        return;
    FHookedDataSet = FDataSet;
    MemoryTable* table = FDataSet;
    connect(table, &MemoryTable::editingChanged, this, &TGTIDBGrid::dataSetStateChanged);
    // Opening needs the whole set-up, since the fields are known only now; closing needs just the
    // refresh that any change of state gets.
    connect(table, &MemoryTable::activeChanged, this, [this] {
        if (FDataSet && FDataSet->Active())
            dataSetOpened();
        else
            dataSetStateChanged();
    });
    connect(table, &MemoryTable::recordMoved, this, &TGTIDBGrid::followCurrentRecord);
    connect(table, &MemoryTable::dataSetChanged, this, &TGTIDBGrid::dataSetContentChanged);
}

void TGTIDBGrid::dataSetContentChanged() {
    // Only a changed field count rebuilds the columns here. applyColumns sets the widths from
    // FColumns again, so running it on each content change would undo the widths the clerk has
    // dragged.
    if (FColumnsFromFields && FModel != nullptr && FModel->columnCount() != FColumns.size()) {
        rebuildDefaultColumns();
        applyColumns();
    }
    // The order may have changed: the sort marks follow it.
    FTitleRow->viewport()->update();
    FFrozen->horizontalHeader()->viewport()->update();
    followCurrentRecord();
}

void TGTIDBGrid::dataSetStateChanged() {
    // FFixedCols is one more than the number of frozen columns, so 1 means none. Leaving Browse
    // releases the frozen columns but keeps FnFixedCols, the number wanted, which dataSetOpened
    // applies again.
    if (FDataSet && FDataSet->State() != TableState::Browse && FFixedCols != 1) {
        FFixedCols = 1;
        FFrozen->follow();
    }
    RepaintCheck();
    applyEnabledFromState();
    FIndicator->viewport()->update();
}

void TGTIDBGrid::dataSetOpened() {
    if (FColumnsFromFields)
        rebuildDefaultColumns();
    // The columns must stand before setFixedCols, which counts the visible ones to decide whether
    // that many can be frozen. A wish of 2 frozen columns in FnFixedCols is passed on as 3.
    applyColumns();
    if (FnFixedCols + 1 != FFixedCols)
        setFixedCols(FnFixedCols + 1);
    applyEnabledFromState();
    followCurrentRecord();
}

// With FnCtrlEnabled on, the grid can be used only while the table browses, so the record being
// edited elsewhere cannot be left by way of the grid. A closed or missing table leaves the enabled
// state as it was.
void TGTIDBGrid::applyEnabledFromState() {
    if (FnCtrlEnabled && linkActive())
        setEnabled(FDataSet->State() == TableState::Browse);
}

// Moves the view's cell to the table's current record. RecNo counts from 1 and rows from 0, so
// record 3 is row 2; a number outside the model's rows selects nothing. The call of
// setCurrentIndex comes back through currentChanged, which finds the row already equal to RecNo -
// 1 and so does not move the table again.
void TGTIDBGrid::followCurrentRecord() {
    if (!linkActive() || FModel == nullptr)
        return;
    const int row = int(FDataSet->RecNo()) - 1;
    if (row >= 0 && row < FModel->rowCount()) {
        // The column stays when the model is reset, as it is after every post.
        int column = currentIndex().isValid() ? currentIndex().column() : FCurrentColumn;
        // A remembered column can be gone after the columns changed; the first scrollable one then
        // takes its place, or column 0 when the header finds none there.
        if (column < 0 || column >= FModel->columnCount())
            column = std::max(horizontalHeader()->logicalIndex(firstScrollableVisual()), 0);
        const QModelIndex target = FModel->index(row, column);
        if (currentIndex() != target)
            setCurrentIndex(target);
    }
    updateViews();
}

void TGTIDBGrid::updateViews() {
    viewport()->update();
    FFrozen->viewport()->update();
    FIndicator->viewport()->update();
}

bool TGTIDBGrid::linkActive() const {
    return FDataSet && FDataSet->Active();
}

// ---- columns

int TGTIDBGrid::fieldOfColumn(int dataColumn) const {
    return FModel == nullptr ? -1 : FModel->fieldOfColumn(dataColumn);
}

// An empty list returns the grid to one column per field of the table. Any other list is kept as
// it is, and later changes of the table's fields do not replace it.
void TGTIDBGrid::setColumns(QList<TGTIDBGridColumn> columns) {
    FColumnsFromFields = columns.isEmpty();
    FColumns = std::move(columns);
    if (FColumnsFromFields)
        rebuildDefaultColumns();
    applyColumns();
}

// Changing one column makes the whole list a chosen one. The flag is cleared first, so that
// applyColumns maps the columns by field name and a reopened table does not rebuild them over the
// change. dataColumn must be the index of an existing column.
void TGTIDBGrid::setColumn(int dataColumn, const TGTIDBGridColumn& column) {
    FColumnsFromFields = false;
    FColumns[dataColumn] = column;
    applyColumns();
}

// Leaves the captions empty on purpose: applyColumns fills them from the fields' titles.
void TGTIDBGrid::rebuildDefaultColumns() {
    FColumns.clear();
    if (!FDataSet)
        return;
    for (int field = 0; field < FDataSet->FieldCount(); ++field) {
        TGTIDBGridColumn column;
        column.FieldName = FDataSet->FieldDefAt(field).name();
        column.Width = defaultWidthOf(FDataSet->FieldDefAt(field));
        FColumns.append(column);
    }
}

int TGTIDBGrid::defaultWidthOf(const FieldDef& def) const {
    // Wide enough for the field's width in characters, or for a whole date and time.
    constexpr int kMargins = 8;
    if (def.type() == FieldType::DateTime)
        return fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00:00")) + kMargins;
    // With an average character of 7 pixels, 10 characters give 78 pixels; 2 give 22, raised to
    // 24, and 50 give 358, cut to 320. Text without a known width gets 160.
    if (def.isText() && def.width() > 0)
        return std::clamp(fontMetrics().averageCharWidth() * def.width() + kMargins, 24, 320);
    if (def.isText())
        return 160;
    return TGTIDBGridColumn().Width;
}

// Pushes FColumns to the model and the view. The field mapping goes first, since widths and
// visibility are set by column position. The title row's height depends on the final captions and
// widths and so comes after them, and the frozen view copies the outcome last. A caption filled in
// from a field's title is stored in FColumns, so a later call finds it there and keeps it.
void TGTIDBGrid::applyColumns() {
    if (FModel != nullptr) {
        std::vector<int> fields;
        for (TGTIDBGridColumn& column : FColumns) {
            const int field = FDataSet->FieldIndex(column.FieldName);
            fields.push_back(field);
            if (column.TitleCaption.isEmpty() && field >= 0)
                column.TitleCaption = FDataSet->FieldDefAt(field).title();
        }
        // Every field shown in order is the model's own layout; a chosen list is mapped.
        FModel->setColumnFields(FColumnsFromFields ? std::vector<int>() : std::move(fields));
        for (int dataColumn = 0; dataColumn < FColumns.size(); ++dataColumn) {
            setColumnWidth(dataColumn, FColumns[dataColumn].Width);
            setColumnHidden(dataColumn, !FColumns[dataColumn].Visible);
        }
    }
    applyTitlesFromTable();
    updateTitleRowHeight();
    FFrozen->follow();
}

// The tallest wrapped caption among the visible columns sets the height of the title row, with one
// line of the grid's font as the least. A tallest caption of 32 pixels gives 33; without captions
// and with a font 16 high, it is 16. Narrowing a column can wrap its caption onto more lines, so
// sectionResized leads here too.
void TGTIDBGrid::updateTitleRowHeight() {
    int tallest = 0;
    for (int dataColumn = 0; dataColumn < FColumns.size(); ++dataColumn) {
        const TGTIDBGridColumn& column = FColumns[dataColumn];
        if (column.TitleCaption.isEmpty() || isColumnHidden(dataColumn))
            continue;
        tallest = std::max(tallest, GridTitleRow::wrappedHeight(column.TitleCaption,
                                                                column.TitleFont.value_or(font()),
                                                                columnWidth(dataColumn)));
    }
    const int height = tallest + 1;
    FTitleRow->setTitleTextHeight(std::max(height, fontMetrics().height()));
    updateGeometries();
}

// The titles table holds field names in its first field and the captions for them in its second.
// Names are matched without regard to case, and a column without an entry keeps its caption.
// Locate moves the current record of the titles table, from which the caption is then read, and
// that record is not put back.
void TGTIDBGrid::applyTitlesFromTable() {
    MemoryTable* titles = FnTitleDataS;
    if (titles == nullptr || !titles->Active() || titles->FieldCount() < 2 || FColumns.isEmpty())
        return;
    const Qt::CaseSensitivity anyCase = Qt::CaseInsensitive;
    // Titles already taken leave the grid alone.
    if (titles->Locate(titles->FieldDefAt(0).name(), FColumns[0].FieldName, anyCase) &&
        titles->Fields(1).AsString() == FColumns[0].TitleCaption)
        return;
    for (TGTIDBGridColumn& column : FColumns)
        if (titles->Locate(titles->FieldDefAt(0).name(), column.FieldName, anyCase))
            column.TitleCaption = titles->Fields(1).AsString();
    FTitleRow->viewport()->update();
}

void TGTIDBGrid::setNTitleDataS(MemoryTable* titles) {
    FnTitleDataS = titles;
    runReporting(*this, [this] { applyTitlesFromTable(); });
    updateTitleRowHeight();
}

// ---- properties

void TGTIDBGrid::setOptions(TGridOptions options) {
    // Only the options used below are pushed to the view. The others are looked up when they
    // matter, such as dgEditing in edit, dgMultiSelect in afterMouseDown and dgTitleClick in
    // titleClick. dgColumnResize allows both moving and resizing columns.
    FOptions = options;
    FTitleRow->setVisible(options & dgTitles);
    FIndicator->setVisible(options & dgIndicator);
    FTitleRow->setSectionsMovable(options & dgColumnResize);
    FTitleRow->setSectionResizeMode((options & dgColumnResize) ? QHeaderView::Interactive
                                                               : QHeaderView::Fixed);
    setTabKeyNavigation(options & dgTabs);
    setSelectionBehavior((options & dgRowSelect) ? SelectRows : SelectItems);
    viewport()->update();
}

void TGTIDBGrid::setFixedColor(const QColor& color) {
    FFixedColor = color;
    FTitleRow->viewport()->update();
    FIndicator->viewport()->update();
}

void TGTIDBGrid::setColor(const QColor& color) {
    FColor = color;
    // The space below the last record shows the grid's colour too; the painter keeps reading
    // the system colours from the grid's own palette.
    QPalette background = viewport()->palette();
    background.setColor(QPalette::Base, color);
    viewport()->setPalette(background);
    viewport()->update();
}

void TGTIDBGrid::setN2Color(const QColor& color) {
    Fn2Color = color;
    viewport()->update();
}

void TGTIDBGrid::setNActiveC(const QColor& color) {
    FnActiveC = color;
    viewport()->update();
}

void TGTIDBGrid::setNSelectC(const QColor& color) {
    FnSelectC = color;
    viewport()->update();
}

void TGTIDBGrid::setNBoolChk(bool on) {
    FnBoolChk = on;
    viewport()->update();
}

void TGTIDBGrid::setNCtrlEnabled(bool on) {
    FnCtrlEnabled = on;
    applyEnabledFromState();
}

void TGTIDBGrid::setNPwdChar(const QStringList& masks) {
    FnPwdChar = masks;
    viewport()->update();
}

// Mask i belongs to data column i; a column beyond the list has an empty mask.
QString TGTIDBGrid::maskOf(int dataColumn) const {
    return dataColumn >= 0 && dataColumn < FnPwdChar.size() ? FnPwdChar[dataColumn] : QString();
}

// Check boxes depend on this as well: unless both line options are on, isCheckColumnAt finds no
// check column.
bool TGTIDBGrid::showsCellTexts() const {
    return (FOptions & dgColLines) && (FOptions & dgRowLines);
}

bool TGTIDBGrid::isFrozenView(const QWidget* view) const {
    return view == FFrozen;
}

// ---- frozen columns and the current cell

void TGTIDBGrid::setFixedCols(int count) {
    // count is one more than the columns to freeze, and at least one visible column must stay free
    // to scroll. With 4 visible columns a count of 4 freezes 3, while 5 is refused and leaves
    // FFixedCols alone. A count of 1 always passes, even without columns. A current cell that is
    // now under the frozen part moves to the first scrollable column.
    count = std::max(count, 1);
    int shown = 0;
    for (int dataColumn = 0; dataColumn < FColumns.size(); ++dataColumn)
        shown += isColumnHidden(dataColumn) ? 0 : 1;
    if (count > 1 && count - 1 >= shown) {
        raiseError(kNoScrollableColumn);
        return;
    }
    FFixedCols = count;
    FFrozen->follow();
    if (currentIndex().isValid() &&
        horizontalHeader()->visualIndex(currentIndex().column()) < firstScrollableVisual())
        moveToFirstScrollableColumn();
}

// Visual positions count from 0: with two frozen columns FFixedCols is 3, and the first free
// column stands at position 2.
int TGTIDBGrid::firstScrollableVisual() const {
    return FFixedCols - 1;
}

int TGTIDBGrid::Col() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

// Changes the column only; the row is that of the table's current record, so the table does not
// move.
void TGTIDBGrid::setCol(int dataColumn) {
    if (FModel == nullptr || !linkActive() || FDataSet->RecNo() < 1)
        return;
    setCurrentIndex(FModel->index(int(FDataSet->RecNo()) - 1, dataColumn));
}

void TGTIDBGrid::moveToFirstScrollableColumn() {
    setCol(horizontalHeader()->logicalIndex(firstScrollableVisual()));
}

// A check box stands for a Boolean field, or for a text field one character wide without text
// hooks, in which toggleCurrentField writes Y or N. Keys, mouse and the opening of editors all ask
// this, so they agree on which cells are ticked and which are typed in.
bool TGTIDBGrid::isCheckColumnAt(int dataColumn) const {
    if (!showsCellTexts() || FColumns.isEmpty() || !FnBoolChk || !FDataSet)
        return false;
    const int field = fieldOfColumn(dataColumn);
    if (field < 0)
        return false;
    const FieldDef& def = FDataSet->FieldDefAt(field);
    return def.type() == FieldType::Boolean ||
           (def.isText() && def.width() == 1 && !def.hasTextHooks());
}

bool TGTIDBGrid::IsCheckColumn() const {
    return isCheckColumnAt(Col());
}

void TGTIDBGrid::RepaintCheck() {
    if (IsCheckColumn())
        redrawCurrentCell();
}

void TGTIDBGrid::redrawCurrentCell() {
    if (currentIndex().isValid())
        viewport()->update(visualRect(currentIndex()));
}

QModelIndex TGTIDBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    // The cursor never lands in a frozen column.
    if (next.isValid() && horizontalHeader()->visualIndex(next.column()) < firstScrollableVisual())
        next = next.sibling(next.row(), horizontalHeader()->logicalIndex(firstScrollableVisual()));
    return next;
}

void TGTIDBGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    // A cell right of the frozen columns is kept out from under them.
    const int frozenWidth = FFrozen->isVisible() ? FFrozen->frozenWidth() : 0;
    if (frozenWidth == 0 || !index.isValid() ||
        horizontalHeader()->visualIndex(index.column()) < firstScrollableVisual())
        return;
    // The base call only brings the cell into the viewport, part of which lies under the frozen
    // view. With 150 frozen pixels and the cell starting at 100, the scroll bar goes back by 50
    // and the cell starts at 150.
    const int left = visualRect(index).left();
    if (left < frozenWidth)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth - left));
}

void TGTIDBGrid::updateGeometries() {
    QTableView::updateGeometries();
    // The base class can ask for its geometry while the constructor is still at work and FFrozen
    // is not yet made.
    if (FFrozen != nullptr)
        FFrozen->follow();
}

void TGTIDBGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FFrozen->follow();
}

void TGTIDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Remembered for followCurrentRecord, which needs the column after a model reset has left no
    // valid current cell.
    if (current.isValid())
        FCurrentColumn = current.column();
    // A row that differs from the table's record means the view moved first, so the table is sent
    // after it: row 4 asks for record 5. If the table refuses, say because the edited record
    // cannot be posted, the cell goes back to the record that is still current.
    if (linkActive() && current.isValid() && current.row() != FDataSet->RecNo() - 1) {
        const int row = current.row();
        if (!runReporting(*this, [this, row] { FDataSet->SetRecNo(row + 1); }))
            followCurrentRecord();
    }
    if ((FOptions & dgAlwaysShowEditor) && current.isValid() && hasFocus())
        edit(current, AllEditTriggers, nullptr);
    updateViews();
}

void TGTIDBGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    // Leaving the grid drops a new record the clerk has not touched.
    const bool toEditor = FPainter->openEditor() != nullptr && FPainter->openEditor()->hasFocus();
    // Opening a cell's editor takes the focus from the grid as well; toEditor keeps that from
    // cancelling the new record just as the clerk starts to type. A record with changes is kept,
    // whatever took the focus.
    if ((FOptions & dgCancelOnExit) && !toEditor && linkActive() &&
        FDataSet->State() == TableState::Insert && !FDataSet->Modified())
        FDataSet->Cancel();
}

bool TGTIDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // The editor opens only on editable cells, never on check boxes.
    if (!(FOptions & dgEditing) || (FOptions & dgRowSelect) || FColumns.isEmpty() || FReadOnly ||
        (index.isValid() && (FColumns[index.column()].ReadOnly || isCheckColumnAt(index.column()))))
        return false;
    return QTableView::edit(index, trigger, event);
}

// ---- keys

void TGTIDBGrid::raiseError(const QString& message) const {
    FDialogs.generalError(message);
}

// The character is tested as typed and only then changed to the grid's letter case, which the
// caller gets back through the reference. After a refusal the message has been shown and the
// character is unchanged.
bool TGTIDBGrid::takeTypedCharacter(QChar& character) const {
    if (FnInputLimit && GridCellText::isRefusedCharacter(character)) {
        raiseError(GridCellText::inputLimitMessage());
        return false;
    }
    character = GridCellText::withCase(character, FnCharCase);
    return true;
}

// Col() is tested before it is used as an index, as it is -1 without a current cell. A toggle
// needs a table already in edit; on a key press startEditOnKey may have put it there.
bool TGTIDBGrid::canToggleCurrent() const {
    return linkActive() && !FReadOnly && Col() >= 0 && !FColumns[Col()].ReadOnly &&
           FDataSet->IsEditing();
}

// Expects a check column and an editing table. In a text field only y or Y counts as ticked, so an
// empty value or any other letter becomes Y and the next toggle makes it N.
void TGTIDBGrid::toggleCurrentField() {
    Field field = FDataSet->Fields(fieldOfColumn(Col()));
    if (field.DataType() == FieldType::Boolean)
        field.SetValue(!field.AsBoolean());
    else
        field.SetValue(field.AsString().toUpper() != QLatin1String("Y") ? "Y" : "N");
    redrawCurrentCell();
}

// Runs before anything else on a key press, because the toggle further on works only on an editing
// table. It starts an edit from Browse alone, so a record already being edited or inserted is left
// as it is.
void TGTIDBGrid::startEditOnKey(int virtualKey) {
    if (FReadOnly || Col() < 0 || FColumns[Col()].ReadOnly || !GridKeys::startsEditing(virtualKey))
        return;
    if (FAutoEdit && linkActive() && FDataSet->CanModify() &&
        FDataSet->State() == TableState::Browse)
        FDataSet->Edit();
}

void TGTIDBGrid::keyPressEvent(QKeyEvent* event) {
    runReporting(*this, [this, event] { handleKeyDown(event, GridKeys::virtualKeyOf(*event)); });
}

// Decides what a key does, in an order that matters. The table is put into edit first; a toggle
// key on a check box is then turned into Enter, so that one rule covers both, and the toggle
// itself happens before the switch. Keys that the switch does not finish reach the base grid at
// the end, unless the typed character is refused.
void TGTIDBGrid::handleKeyDown(QKeyEvent* event, int virtualKey) {
    startEditOnKey(virtualKey);
    if (virtualKey == GridKeys::kF1) {
        FDialogs.notice(kHelpCaption, GridCellText::helpText());
        return;
    }
    // Records are never deleted from the keyboard.
    if (virtualKey == GridKeys::kDelete && (event->modifiers() & Qt::ControlModifier))
        return;
    const bool checkBox = IsCheckColumn();
    const bool turnedIntoEnter = checkBox && GridKeys::isToggleKey(virtualKey);
    if (turnedIntoEnter)
        virtualKey = GridKeys::kEnter;
    if (!(FOptions & dgAlwaysShowEditor) && virtualKey == GridKeys::kEnter && checkBox &&
        canToggleCurrent())
        toggleCurrentField();
    switch (virtualKey) {
    case GridKeys::kHome:
        if (event->modifiers() & Qt::ControlModifier)
            FDataSet->First();
        moveToFirstScrollableColumn();
        return;
    case GridKeys::kLeft:
        // Left stops at the first scrollable column; from there the key is swallowed, so the cell
        // does not enter the frozen part.
        if (Col() >= 0 && horizontalHeader()->visualIndex(Col()) > firstScrollableVisual())
            QTableView::keyPressEvent(event);
        return;
    case GridKeys::kDown:
        pressDown(event);
        return;
    case GridKeys::kEscape:
        // While a cell's editor is open, Escape goes on to the base grid. Without one it cancels
        // the edit of the whole record, and in a table that is not editing it passes on as well.
        if (state() != EditingState && linkActive() && FDataSet->IsEditing()) {
            FDataSet->Cancel();
            return;
        }
        break;
    case GridKeys::kEnter:
        // A check box took the key as its toggle, and the typed character then meets the input
        // limit; Enter on another cell opens its editor.
        if (turnedIntoEnter)
            acceptsTypedText(*event);
        else if (state() != EditingState)
            edit(currentIndex(), EditKeyPressed, event);
        return;
    default:
        break;
    }
    if (acceptsTypedText(*event))
        QTableView::keyPressEvent(event);
}

// Keys that type no single printable character, such as arrows and function keys, always pass.
// Only the answer matters here: the letter case is applied to a copy, and the event goes on with
// its text unchanged.
bool TGTIDBGrid::acceptsTypedText(const QKeyEvent& event) const {
    if (event.text().size() != 1 || !event.text().at(0).isPrint())
        return true;
    QChar character = event.text().at(0);
    return takeTypedCharacter(character);
}

void TGTIDBGrid::pressDown(QKeyEvent* event) {
    // The base grid appends a record on Down at the last record; this grid only when allowed.
    const bool appendAllowed =
        FnCanAppend || !FDataSet || !FDataSet->CanModify() || FReadOnly || !(FOptions & dgEditing);
    const bool atLastRecord = linkActive() && FDataSet->RecNo() == FDataSet->RecordCount();
    const bool untouchedNewRecord =
        linkActive() && FDataSet->State() == TableState::Insert && !FDataSet->Modified();
    // Down appends only at the last record of a table that may be changed, and only with
    // FnCanAppend on. A new record still untouched blocks another, so holding the key does not
    // pile up blank ones. Without a table atLastRecord is false, which ends the test before
    // FDataSet is used.
    if (appendAllowed && atLastRecord && FDataSet->CanModify() && !FReadOnly &&
        (FOptions & dgEditing) && !untouchedNewRecord) {
        FDataSet->Append();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TGTIDBGrid::keyReleaseEvent(QKeyEvent* event) {
    const int virtualKey = GridKeys::virtualKeyOf(*event);
    const bool checkBox = IsCheckColumn();
    const bool enter =
        virtualKey == GridKeys::kEnter || (checkBox && GridKeys::isToggleKey(virtualKey));
    if (!(FOptions & dgAlwaysShowEditor) && enter && checkBox && linkActive())
        redrawCurrentCell();
    QTableView::keyReleaseEvent(event);
}

void TGTIDBGrid::keyboardSearch(const QString&) {
    // Typing never jumps to a row: letters edit cells or tick check boxes.
}

// ---- mouse

void TGTIDBGrid::mousePressEvent(QMouseEvent* event) {
    gt_MouseKey = event->modifiers();
    // Taken before the base class handles the press, which can move the table. afterMouseDown
    // compares it with the current cell afterwards and ticks a check box only if the press really
    // landed there.
    const QModelIndex index = indexAt(event->position().toPoint());
    runReporting(*this, [&] { QTableView::mousePressEvent(event); });
    afterMouseDown(index, event->button(), event->modifiers(), event->position().toPoint().y(),
                   true);
}

void TGTIDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is a second mouse-down: a check box toggles twice.
    mousePressEvent(event);
    emit doubleClicked(indexAt(event->position().toPoint()));
}

// Handles a press on the indicator or a frozen cell, which the scrollable view never sees. row
// counts from 0, and a negative one means the press met no record. Such a press leaves the current
// column alone, and it sets the multi-selection here, so afterMouseDown is told that the cell is
// not scrollable and does not clear it.
void TGTIDBGrid::fixedCellMouseDown(int row, const QModelIndex& cell, Qt::MouseButton button,
                                    Qt::KeyboardModifiers modifiers, int y) {
    gt_MouseKey = modifiers;
    if (linkActive() && row >= 0) {
        setUpdatesEnabled(false);
        if (QWidget* editor = FPainter->openEditor()) {
            // The typed text is written before the record moves; afterwards it would go into the
            // wrong record or be lost.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        runReporting(*this, [&] {
            // MoveBy takes a distance: from record 5 a press on row 7 moves by 7 - 4 = 3, to
            // record 8.
            if (row != FDataSet->RecNo() - 1)
                FDataSet->MoveBy(row - (FDataSet->RecNo() - 1));
        });
        if (FOptions & dgMultiSelect) {
            const quint64 current = FDataSet->GetBookmark().recordId();
            if (modifiers & Qt::ControlModifier)
                toggleSelected(current);
            else
                FSelectedRows = {current};
        }
        setUpdatesEnabled(true);
    }
    afterMouseDown(cell, button, modifiers, y, false);
}

void TGTIDBGrid::toggleSelected(quint64 recordId) {
    if (!FSelectedRows.remove(recordId))
        FSelectedRows.insert(recordId);
}

// Ends each mouse-down, whichever part of the grid it met. In a scrollable cell a plain left press
// clears the selection and Ctrl toggles the record; Shift or the right button goes to
// extendSelection instead. Last, a press on the current cell of a check column starts an edit if
// needed and toggles it.
void TGTIDBGrid::afterMouseDown(const QModelIndex& index, Qt::MouseButton button,
                                Qt::KeyboardModifiers modifiers, int y, bool scrollable) {
    if ((FOptions & dgMultiSelect) && linkActive()) {
        if (scrollable && button == Qt::LeftButton && !(modifiers & Qt::ShiftModifier)) {
            if (modifiers & Qt::ControlModifier)
                toggleSelected(FDataSet->GetBookmark().recordId());
            else
                FSelectedRows.clear();
        }
        if (button == Qt::RightButton || (modifiers & Qt::ShiftModifier))
            extendSelection(button, modifiers, y);
    }
    // These keep the selection and the height of this press for the next one. They must be set
    // after extendSelection, which still reads the values of the press before.
    gt_SelRow = FSelectedRows;
    gi_SelY = y;
    gb_TitleClick = true;
    if (IsCheckColumn() && linkActive() && !FReadOnly && !FColumns[Col()].ReadOnly &&
        index.isValid() && index == currentIndex()) {
        runReporting(*this, [this] {
            if (FDataSet->State() == TableState::Browse && FDataSet->CanModify())
                FDataSet->Edit();
            if (FDataSet->IsEditing())
                toggleCurrentField();
        });
    }
    updateViews();
}

void TGTIDBGrid::extendSelection(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int y) {
    MemoryTable& table = *FDataSet;
    // The walk below moves the table's real current record, so the clicked one is noted here and
    // restored before the controls are enabled again.
    const Bookmark clicked = table.GetBookmark();
    table.DisableControls();
    if (modifiers & Qt::ShiftModifier) {
        // From the last row of the remembered selection towards the click, one record at a time,
        // until a selected record or an end.
        qsizetype last = 0;
        for (const quint64 id : std::as_const(gt_SelRow)) {
            // A record selected earlier may have been deleted since; its bookmark is passed over.
            if (!table.BookmarkValid(Bookmark(id)))
                continue;
            table.GotoBookmark(Bookmark(id));
            last = std::max(last, table.RecNo());
        }
        if (last > 0) {
            table.SetRecNo(last);
            const bool backwards = y < gi_SelY;
            for (;;) {
                if (backwards)
                    table.Prior();
                else
                    table.Next();
                if (backwards ? table.Bof() : table.Eof())
                    break;
                const quint64 id = table.GetBookmark().recordId();
                if (FSelectedRows.contains(id))
                    break;
                FSelectedRows.insert(id);
            }
        }
    } else if (button == Qt::RightButton) {
        // A right press on the indicator or a frozen cell has just cut the selection down to one
        // record; this adds the remembered ones again, so a menu can act on all of them.
        FSelectedRows.unite(gt_SelRow);
    }
    table.GotoBookmark(clicked);
    table.EnableControls();
}

void TGTIDBGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    gridMouseUp(event->button(), event->modifiers());
}

// The combinations are tried in this order, and the first that fits wins. Ctrl and Shift with the
// left button therefore start the search, but on the top row, where the search is left out, they
// open the detail window.
void TGTIDBGrid::gridMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    redrawCurrentCell();
    if (!linkActive())
        return;
    const bool left = button == Qt::LeftButton;
    const bool right = button == Qt::RightButton;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (right && shift) {
        FnFixedCols = 0;
        setFixedCols(1);
    } else if ((right && ctrl) || (left && shift && !currentRowIsTopRow())) {
        searchColumn();
    } else if (left && ctrl) {
        openDetailWindow();
    } else if (left && (modifiers & Qt::AltModifier) && sortWindowAllowed()) {
        openSortWindow();
    }
}

void TGTIDBGrid::wheelEvent(QWheelEvent* event) {
    // One record per notch: towards the clerk is Down, away is Up.
    FWheelRemainder += event->angleDelta().y();
    // Fine-grained wheels send parts of a notch, which add up in FWheelRemainder. A notch is 120:
    // a total of 300 gives two steps and leaves 60 for later. The steps are sent as arrow keys, so
    // they follow the rules for keys, including the append at the last record.
    while (std::abs(FWheelRemainder) >= QWheelEvent::DefaultDeltasPerStep) {
        const bool towardsClerk = FWheelRemainder < 0;
        FWheelRemainder +=
            towardsClerk ? QWheelEvent::DefaultDeltasPerStep : -QWheelEvent::DefaultDeltasPerStep;
        QKeyEvent press(QEvent::KeyPress, towardsClerk ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        keyPressEvent(&press);
    }
    viewport()->update();
    event->accept();
}

// The screen is told first, even when the table's controls are disabled and nothing else happens.
// Shift freezes columns and ends there, without sorting. gt_MouseKey holds the keys from the
// mouse-down, as noted by eventFilter, and gb_TitleClick is false when the press turned into a
// drag of the column.
void TGTIDBGrid::titleClick(int dataColumn) {
    if (!(FOptions & dgTitleClick))
        return;
    emit TitleClicked(dataColumn);
    if (FDataSet && FDataSet->ControlsDisabled())
        return;
    if (gt_MouseKey & Qt::ShiftModifier) {
        if (gb_TitleClick && linkActive())
            toggleFrozenAt(dataColumn);
        return;
    }
    if (linkActive() && gb_TitleClick && FnTitleSort)
        sortByTitle(dataColumn);
    // Ctrl or Alt with a click opens its window from the titles as from any other part.
    if (gt_MouseKey & (Qt::ControlModifier | Qt::AltModifier))
        gridMouseUp(Qt::LeftButton, gt_MouseKey);
}

// ---- sorting

void TGTIDBGrid::captureOrderFields() {
    // The order the screen gave a client dataset, for the sort window to start from.
    if (gs_OrderField.isEmpty() && FDataSet->Kind() == TableKind::ClientDataSet)
        gs_OrderField = FDataSet->CurrentIndexFields();
}

void TGTIDBGrid::sortByTitle(int dataColumn) {
    captureOrderFields();
    if (fieldOfColumn(dataColumn) < 0)
        return;
    // An index per field and direction, added once and kept: the first click ascends, the next
    // on the same title descends.
    const QString name = FColumns[dataColumn].FieldName;
    const bool sorted = runReporting(*this, [this, &name] {
        IndexDefs& indexes = FDataSet->GetIndexDefs();
        // For a field Amount the first click selects the index Amount and the second AmountD,
        // which holds the same field descending. On a third click the index in use is no longer
        // Amount, so the order ascends again.
        if (FDataSet->IndexName() != name) {
            if (!indexes.Contains(name))
                indexes.Add(name, name);
            FDataSet->SetIndexName(name);
        } else {
            const QString descending = name + QLatin1Char('D');
            if (!indexes.Contains(descending))
                indexes.Add(descending, name, name);
            FDataSet->SetIndexName(descending);
        }
    });
    if (sorted)
        emit AfterDataSort(this);
}

bool TGTIDBGrid::sortWindowAllowed() const {
    // A screen that handles title clicks itself, or a grid without a name, keeps its own order.
    return linkActive() && FnTitleSort && !objectName().isEmpty() &&
           !isSignalConnected(QMetaMethod::fromSignal(&TGTIDBGrid::TitleClicked));
}

void TGTIDBGrid::openSortWindow() {
    if (gt_SortWindow != nullptr) {
        gt_SortWindow->showAgain();
        return;
    }
    captureOrderFields();
    // If making the window fails, the assignment does not happen and the pointer stays null, which
    // the test below catches before connecting.
    runReporting(*this,
                 [this] { gt_SortWindow = new GridSortWindow(*this, FDialogs, gs_OrderField); });
    if (gt_SortWindow == nullptr)
        return;
    connect(gt_SortWindow, &GridSortWindow::applied, this, [this] { emit AfterDataSort(this); });
}

// ---- column search

bool TGTIDBGrid::currentRowIsTopRow() const {
    return !currentIndex().isValid() || currentIndex().row() == rowAt(0);
}

// Searches the column of the current cell, not one given by the caller. Cancelling the box changes
// nothing; a confirmed text is kept in gs_Find and offered the next time. The search works on the
// table, so the view's cell is brought to its record at the end.
void TGTIDBGrid::searchColumn() {
    const int dataColumn = Col();
    if (dataColumn < 0)
        return;
    const std::optional<QString> text = FDialogs.inputBox(
        QStringLiteral("[") + FColumns[dataColumn].TitleCaption + QStringLiteral("]欄位搜尋"),
        QStringLiteral("請輸入要搜尋的字串......"), gs_Find);
    if (!text)
        return;
    gs_Find = *text;
    runReporting(*this, [this, dataColumn] {
        GridColumnSearch::findNext(*FDataSet, fieldOfColumn(dataColumn), gs_Find, FDialogs);
    });
    followCurrentRecord();
}

// ---- detail window

void TGTIDBGrid::openDetailWindow() {
    if (gt_DetailWindow)
        return;
    gt_DetailWindow = new GridDetailWindow(*this, *FDataSet);
    gt_DetailWindow->show();
}

GridDetailWindow* TGTIDBGrid::detailWindow() const {
    return gt_DetailWindow;
}

void TGTIDBGrid::closeDetailWindow() {
    // Deletes at once rather than on the next turn of the event loop, since setDataSet and the
    // destructor go on to change the link straight after. Without an open window the pointer is
    // null and nothing happens.
    delete gt_DetailWindow.data();
}

// ---- record copy and paste

QMenu* TGTIDBGrid::PopupMenu() const {
    return FPopupMenu;
}

void TGTIDBGrid::setPopupMenu(QMenu* menu) {
    FPopupMenu = menu;
}

// Adds the two entries once; the existing action blocks a second round. They go into the menu the
// screen has set, or into one made here, so the screen's own menu has to be set before this runs,
// which Loaded does on the first show.
void TGTIDBGrid::addCopyMenu() {
    if (!FnCopyMenu || gt_MICopy != nullptr)
        return;
    if (FPopupMenu == nullptr) {
        gt_PopupMenu = new QMenu(this);
        FPopupMenu = gt_PopupMenu;
    }
    gt_MICopy = new QAction(QStringLiteral("複製紀錄(&C)"), this);
    gt_MIPaste = new QAction(QStringLiteral("貼上紀錄(&P)"), this);
    FPopupMenu->addAction(gt_MICopy);
    FPopupMenu->addAction(gt_MIPaste);
    connect(gt_MICopy, &QAction::triggered, this, &TGTIDBGrid::copyRecords);
    connect(gt_MIPaste, &QAction::triggered, this, &TGTIDBGrid::pasteRecords);
}

void TGTIDBGrid::copyRecords() {
    if (linkActive())
        runReporting(*this, [this] { FRecordCopy.copy(*FDataSet, SelectedRows()); });
}

void TGTIDBGrid::pasteRecords() {
    if (linkActive())
        runReporting(*this, [this] { FRecordCopy.paste(*FDataSet); });
}

void TGTIDBGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (FPopupMenu == nullptr) {
        QTableView::contextMenuEvent(event);
        return;
    }
    FPopupMenu->popup(event->globalPos());
    event->accept();
}

// Freezes everything up to the clicked title, by its position on screen. At position 1 FnFixedCols
// becomes 2 and setFixedCols gets 3; the same title clicked again finds 1 + 1 equal to FnFixedCols
// and releases the columns. A click on another title moves the edge there.
void TGTIDBGrid::toggleFrozenAt(int dataColumn) {
    const int position = horizontalHeader()->visualIndex(dataColumn);
    if (position + 1 == FnFixedCols) {
        FnFixedCols = 0;
        setFixedCols(1);
    } else {
        FnFixedCols = position + 1;
        setFixedCols(position + 2);
    }
}

// Catches mouse events of the headers and the frozen view, which are widgets of their own. For
// titles it returns false, so the header still sorts, drags and resizes. For the indicator and the
// frozen cells it returns true, as the grid has handled the event completely and their own
// reaction would come on top.
bool TGTIDBGrid::eventFilter(QObject* watched, QEvent* event) {
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!press && event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::Wheel)
        return QTableView::eventFilter(watched, event);
    if (watched == FTitleRow->viewport() || watched == FFrozen->horizontalHeader()->viewport()) {
        // A title click remembers its keys at the mouse-down; a drag then clears the click.
        if (press) {
            gt_MouseKey = static_cast<QMouseEvent*>(event)->modifiers();
            gb_TitleClick = true;
        }
        return false;
    }
    const bool indicator = watched == FIndicator->viewport();
    if (!indicator && watched != FFrozen->viewport())
        return QTableView::eventFilter(watched, event);
    if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint point = mouse->position().toPoint();
    if (press) {
        // The indicator is no cell of a column: its click never toggles a check box.
        const QModelIndex cell = indicator ? QModelIndex() : FFrozen->indexAt(point);
        const int row = indicator ? FIndicator->logicalIndexAt(point) : cell.row();
        // The press comes in the coordinates of its own widget. It is turned into those of the
        // scrollable viewport, so that the height can be compared with gi_SelY whichever part was
        // pressed before.
        const QPoint inGrid = static_cast<QWidget*>(watched)->mapTo(this, point);
        fixedCellMouseDown(row, cell, mouse->button(), mouse->modifiers(),
                           viewport()->mapFrom(this, inGrid).y());
    } else {
        gridMouseUp(mouse->button(), mouse->modifiers());
    }
    return true;
}

// ---- multi-selection

QList<Bookmark> TGTIDBGrid::SelectedRows() const {
    QList<Bookmark> rows;
    for (const quint64 id : FSelectedRows)
        rows.append(Bookmark(id));
    return rows;
}

// The selection holds record ids, not positions, so a mark stays with its record when the table is
// sorted anew. Testing for an empty selection first spares the bookmark lookup.
bool TGTIDBGrid::isSelectedRow(qsizetype position) const {
    return !FSelectedRows.isEmpty() && FDataSet &&
           FSelectedRows.contains(FDataSet->BookmarkAt(position).recordId());
}

void TGTIDBGrid::clearSelectedRows() {
    FSelectedRows.clear();
    viewport()->update();
}

// ---- load

void TGTIDBGrid::followFont() {
    // Rows as tall as the text, with room for the raised edge and the check box.
    FIndicator->setDefaultSectionSize(fontMetrics().height() + 5);
}

void TGTIDBGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        followFont();
        updateTitleRowHeight();
    }
}

void TGTIDBGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (!FLoaded)
        Loaded();
}

// Runs once, at the first show, when the screen has had time to connect its signals and set its
// tool tip; the tests below rely on both.
void TGTIDBGrid::Loaded() {
    FLoaded = true;
    runReporting(*this, [this] { applyTitlesFromTable(); });
    addCopyMenu();
    const bool titleClickHandled =
        isSignalConnected(QMetaMethod::fromSignal(&TGTIDBGrid::TitleClicked));
    // An empty tool tip gets the help hint only where a title click really sorts: on an open
    // table, with sorting on and no screen handling the clicks. The two old hints are replaced in
    // any case.
    if ((toolTip().isEmpty() && !titleClickHandled && linkActive() && FnTitleSort) ||
        kOldSortHints.contains(toolTip()))
        setToolTip(kHelpHint);
    updateTitleRowHeight();
}
