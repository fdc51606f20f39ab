#pragma once

#include "controls/CommonVar.h"
#include "controls/GridColumn.h"
#include "controls/GridRecordCopy.h"
#include "platform/dataset/Bookmark.h"
#include "platform/dataset/MemoryTable.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QTableView>

class Dialogs;
class GridCellPainter;
class GridDetailWindow;
class GridSortWindow;
class QAction;
class QMenu;
class GridFrozenColumns;
class GridIndicatorColumn;
class GridTitleRow;
class TableModel;

// What the grid allows and shows, as the options of the data grid it builds on.
enum TGridOption {
    dgEditing = 0x1,
    dgAlwaysShowEditor = 0x2,
    dgTitles = 0x4,
    dgIndicator = 0x8,
    dgColumnResize = 0x10,
    dgColLines = 0x20,
    dgRowLines = 0x40,
    dgTabs = 0x80,
    dgRowSelect = 0x100,
    dgAlwaysShowSelection = 0x200,
    dgConfirmDelete = 0x400,
    dgCancelOnExit = 0x800,
    dgMultiSelect = 0x1000,
    dgTitleClick = 0x2000,
    dgTitleHotTrack = 0x4000,
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

// The program's own data grid: one row per record of a table, one column per field, a title row
// and an indicator column. On top of a table view it shows Boolean and one-character "Y"/"N"
// fields as check boxes that a click or a key toggles, masks chosen columns, refuses quoting
// characters in typed text, forces the letter case, colours the current row, the multi-selection
// and every other record's text, wraps long titles, freezes columns at the left, takes titles
// from a second table, can follow the table's state with its enabled state, and has its own
// keys (F1 help, Home, Left, Down without appending, Ctrl+Delete blocked) and one record per
// wheel notch. A title click sorts by its column, ascending then descending; Alt and a click opens
// a sort window for several columns; Shift and a click (or Ctrl and a right click) searches the
// current column; Ctrl and a click shows the current record in a window of its own; the popup menu
// can copy and paste records. Errors go to the general error box.
//
// Columns are numbered from 0 in the order the screen gave them ("data columns"); the grid
// columns of the base grid count the indicator as column 0.
class TGTIDBGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor n2Color READ n2Color WRITE setN2Color)
    Q_PROPERTY(QColor nActiveC READ nActiveC WRITE setNActiveC)
    Q_PROPERTY(QColor nSelectC READ nSelectC WRITE setNSelectC)
    Q_PROPERTY(bool nBoolChk READ nBoolChk WRITE setNBoolChk)
    Q_PROPERTY(CommonVar::TEditCharCase nCharCase READ nCharCase WRITE setNCharCase)
    Q_PROPERTY(bool nCopyMenu READ nCopyMenu WRITE setNCopyMenu)
    Q_PROPERTY(bool nCtrlEnabled READ nCtrlEnabled WRITE setNCtrlEnabled)
    Q_PROPERTY(int nDesignWidth READ nDesignWidth WRITE setNDesignWidth)
    Q_PROPERTY(QStringList nPwdChar READ nPwdChar WRITE setNPwdChar)
    Q_PROPERTY(bool nTitleSort READ nTitleSort WRITE setNTitleSort)
    Q_PROPERTY(int nFixedCols READ nFixedCols WRITE setNFixedCols)
    Q_PROPERTY(bool nInputLimit READ nInputLimit WRITE setNInputLimit)
    Q_PROPERTY(bool nCanAppend READ nCanAppend WRITE setNCanAppend)

public:
    // A pale yellow, an orange and navy: the grid's background, current row and multi-selection.
    static const QColor kDefaultColor;
    static const QColor kDefaultActiveColor;
    static const QColor kDefaultSelectColor;
    static const TGridOptions kDefaultOptions;

    explicit TGTIDBGrid(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TGTIDBGrid() override;

    // The bound table (the data source's dataset); none unbinds. Columns made by the grid itself
    // follow the table's fields; columns the screen set stay.
    MemoryTable* DataSet() const { return FDataSet; }
    void setDataSet(MemoryTable* table);
    // Whether the data source puts the table into edit mode when the clerk starts typing.
    bool AutoEdit() const { return FAutoEdit; }
    void setAutoEdit(bool on) { FAutoEdit = on; }

    // The columns, in data-column order. An empty list gives one column per field.
    const QList<TGTIDBGridColumn>& Columns() const { return FColumns; }
    void setColumns(QList<TGTIDBGridColumn> columns);
    // Changes one column's look (title, widths, colours, read-only, visible).
    void setColumn(int dataColumn, const TGTIDBGridColumn& column);
    int columnCount() const { return int(FColumns.size()); }
    // The field index a data column shows; -1 when it has none.
    int fieldOfColumn(int dataColumn) const;

    TGridOptions Options() const { return FOptions; }
    void setOptions(TGridOptions options);
    bool ReadOnly() const { return FReadOnly; }
    void setReadOnly(bool readOnly) { FReadOnly = readOnly; }
    QColor FixedColor() const { return FFixedColor; }
    void setFixedColor(const QColor& color);

    QColor Color() const { return FColor; }
    void setColor(const QColor& color);
    // An invalid colour stands for the system window-text colour, the default, which switches
    // the alternate text colour off.
    QColor n2Color() const { return Fn2Color; }
    void setN2Color(const QColor& color);
    QColor nActiveC() const { return FnActiveC; }
    void setNActiveC(const QColor& color);
    QColor nSelectC() const { return FnSelectC; }
    void setNSelectC(const QColor& color);
    bool nBoolChk() const { return FnBoolChk; }
    void setNBoolChk(bool on);
    CommonVar::TEditCharCase nCharCase() const { return FnCharCase; }
    void setNCharCase(CommonVar::TEditCharCase charCase) { FnCharCase = charCase; }
    bool nCopyMenu() const { return FnCopyMenu; }
    // Takes effect when the grid loads (is first shown).
    void setNCopyMenu(bool on) { FnCopyMenu = on; }
    bool nCtrlEnabled() const { return FnCtrlEnabled; }
    void setNCtrlEnabled(bool on);
    // Stored only: it changes neither drawing nor layout.
    int nDesignWidth() const { return FnDesignWidth; }
    void setNDesignWidth(int width) { FnDesignWidth = width == 0 ? 800 : width; }
    // Line i is the mask of data column i; an empty or missing line shows the column unmasked.
    QStringList nPwdChar() const { return FnPwdChar; }
    void setNPwdChar(const QStringList& masks);
    // The table whose records name the column titles: first field a field name, second its title.
    MemoryTable* nTitleDataS() const { return FnTitleDataS; }
    void setNTitleDataS(MemoryTable* titles);
    bool nTitleSort() const { return FnTitleSort; }
    void setNTitleSort(bool on) { FnTitleSort = on; }
    int nFixedCols() const { return FnFixedCols; }
    void setNFixedCols(int count) { FnFixedCols = std::max(count, 0); }
    bool nInputLimit() const { return FnInputLimit; }
    void setNInputLimit(bool on) { FnInputLimit = on; }
    bool nCanAppend() const { return FnCanAppend; }
    void setNCanAppend(bool on) { FnCanAppend = on; }

    // The indicator and the frozen columns. A count that leaves no scrollable column is refused
    // with an error.
    int FixedCols() const { return FFixedCols; }
    void setFixedCols(int count);
    // The current data column, and the current grid row (1 for the first record when titles show).
    int Col() const;
    void setCol(int dataColumn);

    bool IsCheckColumn() const;
    bool isCheckColumnAt(int dataColumn) const;
    // Redraws the current cell when it is a check box.
    void RepaintCheck();

    // The multi-selection: records by bookmark.
    QList<Bookmark> SelectedRows() const;
    bool isSelectedRow(qsizetype position) const;
    void clearSelectedRows();

    // The grid as the painter and the title row read it.
    const TGTIDBGridColumn& column(int dataColumn) const { return FColumns[dataColumn]; }
    QString maskOf(int dataColumn) const;
    bool showsCellTexts() const;
    bool isFrozenView(const QWidget* view) const;
    // Makes the title row tall enough for the tallest wrapped title.
    void updateTitleRowHeight();

    // Shows an error in the general error box; the action that raised it ends.
    void raiseError(const QString& message) const;
    // The editor refuses a typed character (quoting characters under the input limit) or turns it
    // by the case rule; false when the character must not be inserted.
    bool takeTypedCharacter(QChar& character) const;

    // The first time the grid is shown: titles from the title table, the copy menu, the F1 hint,
    // the title height.
    void Loaded();

    // The popup menu of a right click; none shows nothing. The grid keeps a menu it was given
    // only while the menu lives.
    QMenu* PopupMenu() const;
    void setPopupMenu(QMenu* menu);
    // The record copy and paste items of the popup menu; none until a grid with nCopyMenu loads.
    QAction* copyRecordsAction() const { return gt_MICopy; }
    QAction* pasteRecordsAction() const { return gt_MIPaste; }

    // The sort window once an Alt-click built it, and the detail window while it is open.
    GridSortWindow* sortWindow() const { return gt_SortWindow; }
    GridDetailWindow* detailWindow() const;
    // The fields the table was ordered by before the clerk first sorted, and the last search text.
    const QStringList& orderFields() const { return gs_OrderField; }
    const QString& lastSearchText() const { return gs_Find; }

signals:
    // A title was clicked (no drag), before the grid freezes or sorts.
    void TitleClicked(int dataColumn);
    // The table took a new order: a title click or the sort window's "排序".
    void AfterDataSort(TGTIDBGrid* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class GridFrozenColumns;

    void bindModel();
    void followFont();
    void unbindGoneDataSet();
    void rebuildDefaultColumns();
    int defaultWidthOf(const FieldDef& def) const;
    void applyColumns();
    void installDataSetHooks();
    void dataSetStateChanged();
    void dataSetOpened();
    void dataSetContentChanged();
    void followCurrentRecord();
    void updateViews();
    void applyTitlesFromTable();
    void applyEnabledFromState();

    bool linkActive() const;
    bool canToggleCurrent() const;
    void toggleCurrentField();
    void startEditOnKey(int virtualKey);
    void handleKeyDown(QKeyEvent* event, int virtualKey);
    // Down never appends a record unless nCanAppend allows it.
    void pressDown(QKeyEvent* event);
    // The input limit on the key's character; false (after the message) when it is refused.
    bool acceptsTypedText(const QKeyEvent& event) const;
    void moveToFirstScrollableColumn();
    int firstScrollableVisual() const;

    // A mouse-down on the indicator or a frozen cell: no base handling, the table moves to the
    // row and the multi-selection follows.
    void fixedCellMouseDown(int row, const QModelIndex& cell, Qt::MouseButton button,
                            Qt::KeyboardModifiers modifiers, int y);
    // What every mouse-down does last: the multi-selection's right-click and Shift rules, the
    // remembered selection, and the check-box toggle.
    void afterMouseDown(const QModelIndex& index, Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers, int y, bool scrollable);
    void extendSelection(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int y);
    void toggleSelected(quint64 recordId);
    void titleClick(int dataColumn);
    void sortByTitle(int dataColumn);
    void captureOrderFields();
    bool sortWindowAllowed() const;
    void openSortWindow();
    void searchColumn();
    bool currentRowIsTopRow() const;
    void openDetailWindow();
    void closeDetailWindow();
    void addCopyMenu();
    void copyRecords();
    void pasteRecords();
    void toggleFrozenAt(int dataColumn);
    void gridMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void stepByWheel(int notches);
    void redrawCurrentCell();

    Dialogs& FDialogs;
    QPointer<MemoryTable> FDataSet;
    TableModel* FModel = nullptr;
    GridCellPainter* FPainter;
    GridTitleRow* FTitleRow;
    GridIndicatorColumn* FIndicator;
    GridFrozenColumns* FFrozen;
    QList<TGTIDBGridColumn> FColumns;
    bool FColumnsFromFields = true;
    bool FAutoEdit = true;
    TGridOptions FOptions = kDefaultOptions;
    bool FReadOnly = false;
    QColor FFixedColor;
    int FFixedCols = 1;
    bool FLoaded = false;
    int FWheelRemainder = 0;
    int FCurrentColumn = -1;

    QColor FColor = kDefaultColor;
    QColor Fn2Color;
    QColor FnActiveC = kDefaultActiveColor;
    QColor FnSelectC = kDefaultSelectColor;
    bool FnBoolChk = false;
    QStringList FnPwdChar;
    int FnDesignWidth = 800;
    CommonVar::TEditCharCase FnCharCase = CommonVar::ecUpperCase;
    bool FnCtrlEnabled = false;
    bool FnCopyMenu = false;
    QPointer<MemoryTable> FnTitleDataS;
    bool FnTitleSort = true;
    int FnFixedCols = 0;
    bool FnInputLimit = true;
    bool FnCanAppend = false;

    QSet<quint64> gt_SelRow;
    QSet<quint64> FSelectedRows;
    int gi_SelY = 0;
    Qt::KeyboardModifiers gt_MouseKey;
    bool gb_TitleClick = false;
    QPointer<MemoryTable> FHookedDataSet;

    QStringList gs_OrderField;
    QString gs_Find;
    GridSortWindow* gt_SortWindow = nullptr;
    QPointer<GridDetailWindow> gt_DetailWindow;
    QPointer<QMenu> FPopupMenu;
    QMenu* gt_PopupMenu = nullptr;
    QAction* gt_MICopy = nullptr;
    QAction* gt_MIPaste = nullptr;
    GridRecordCopy FRecordCopy;
};
