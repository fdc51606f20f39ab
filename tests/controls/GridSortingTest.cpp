/*
 * Drives a TGTIDBGrid over a small in-memory table and checks how its records get ordered and
 * searched. Clicks go to the title bar, the cells and the pop-up sort window, and the outcome is
 * read back from the table's index names, its record order and the count of AfterDataSort signals.
 * SortFixture joins table, grid, window and scripted dialogs, so a test must script its dialog
 * answers before the click that asks for them. Table-driven tests take their rows from the slot of
 * the same name ending in _data.
 */
#include "controls/GTIDBGrid.h"
#include "controls/GridSortWindow.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/MemoryTable.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// The values serve as field positions in the table, columns in the grid and sections in the title
// bar, so they must follow the order in which sampleTable adds its fields.
enum SampleColumn { Id, Code, Name, Fee };

// Four records whose codes repeat, whose names hold "12" in two ways, and whose fees tie.
std::unique_ptr<MemoryTable> sampleTable(TableKind kind) {
    auto table = std::make_unique<MemoryTable>(QStringLiteral("cds_sort_"));
    // The kind is set before CreateDataSet, while the table has no records yet; several tests
    // expect different results for ClientDataSet and MemTable.
    table->SetKind(kind);
    table->AddField(FieldDef(QStringLiteral("id"), FieldType::Int32));
    table->AddField(FieldDef::text(QStringLiteral("code"), 8));
    table->AddField(FieldDef::text(QStringLiteral("name"), 10));
    table->AddField(FieldDef(QStringLiteral("fee"), FieldType::Int32));
    table->CreateDataSet();
    const struct {
        const char* code;
        const char* name;
        int fee;
    } rows[] = {{"B", "x", 30}, {"A", "1-2", 20}, {"C", "A123", 10}, {"A", "y", 20}};
    // Ids run from 1 to 4 in the order of entry, so an order such as "2,4,1,3" reads directly as
    // which record went where.
    int id = 0;
    for (const auto& row : rows) {
        table->Append();
        table->Fields(Id).SetValue(++id);
        table->Fields(Code).SetValue(row.code);
        table->Fields(Name).SetValue(row.name);
        table->Fields(Fee).SetValue(row.fee);
        table->Post();
    }
    // Appending leaves the table on its last record; going back to the first gives each test the
    // same starting point.
    table->First();
    return table;
}

// The grid on a window of its own, as a screen places it, with a name.
struct SortFixture {
    // Everything is wired before the signal spy is made, so the spy counts just the sorts a test
    // causes. A failed QVERIFY in here records the failure and leaves the constructor, but the
    // calling test still runs on.
    explicit SortFixture(TableKind kind = TableKind::ClientDataSet)
        : table(sampleTable(kind)) {
        grid = new TGTIDBGrid(dialogs);
        // The name matters: a grid without one does not open the sort window, as
        // sortWindowOpensOnlyWhereAllowed shows.
        grid->setObjectName(QStringLiteral("GTIDBGrid1"));
        auto* layout = new QVBoxLayout(&window);
        // Adding the grid to the layout makes the window its parent, which then deletes it; the
        // fixture must not.
        layout->addWidget(grid);
        grid->setDataSet(table.get());
        window.resize(700, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        sorts = std::make_unique<QSignalSpy>(grid, &TGTIDBGrid::AfterDataSort);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QHeaderView& titles() const { return *grid->horizontalHeader(); }
    // Clicks five pixels inside the section's left edge, at its scrolled position. The event goes
    // to the header's viewport because that is the widget that receives mouse input in a Qt item
    // view.
    void clickTitle(int column, Qt::KeyboardModifiers modifiers = {}) {
        const QPoint at(titles().sectionViewportPosition(column) + 5, 5);
        QTest::mouseClick(titles().viewport(), Qt::LeftButton, modifiers, at);
    }
    // Takes a row counted from 0, while the table's RecNo counts from 1: record 2 is position 1.
    QPoint cellCentre(int position, int column) const {
        return grid->visualRect(grid->model()->index(position, column)).center();
    }
    void clickCell(int position, int column, Qt::KeyboardModifiers modifiers = {},
                   Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(grid->viewport(), button, modifiers, cellCentre(position, column));
    }
    // The ids in the order the table shows them.
    QString order() const {
        // Reads by position instead of stepping through the records, so the check itself does not
        // depend on moving the current record.
        QStringList ids;
        for (qsizetype position = 0; position < table->RecordCount(); ++position)
            ids << table->ValueAtPosition(position, Id).toText();
        return ids.join(QLatin1Char(','));
    }

    // Members are destroyed from the bottom up: the spy first, then the window with its grid, then
    // the table, and the dialogs last. The grid refers to both the table and the dialogs, so these
    // two must stay declared above the window.
    RecordingDialogs dialogs;
    std::unique_ptr<MemoryTable> table;
    QWidget window;
    TGTIDBGrid* grid;
    std::unique_ptr<QSignalSpy> sorts;
};

// The sort window's line for a field, made current.
void goToSortLine(GridSortWindow& window, const QString& field) {
    // A field without a line fails here, but QVERIFY returns from this helper alone and the test
    // that called it continues.
    QVERIFY(window.sortTable().Locate(QStringLiteral("欄位名稱"), field));
}

// Toggles the check box on a field's line: used on a ticked line it takes the tick away again,
// which the second half of the tick order test relies on.
void tickInSortWindow(GridSortWindow& window, const QString& field) {
    goToSortLine(window, field);
    TGTIDBGrid& grid = window.sortGrid();
    // The check box is expected in column 1, or in column 0 when the grid shows a single column.
    const int tick = grid.model()->columnCount() > 1 ? 1 : 0;
    const QPoint at =
        grid.visualRect(grid.model()->index(int(window.sortTable().RecNo()) - 1, tick)).center();
    // The first click makes the cell current, a click on the current check box ticks it.
    if (grid.Col() != tick)
        grid.setCol(tick);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
}

// Returns an invalid QVariant for a null field, so a line without an order number can be told from
// one holding empty text. It moves the sort table to that line as a side effect.
QVariant sortLineValue(GridSortWindow& window, const QString& field, const QString& of) {
    window.sortTable().Locate(QStringLiteral("欄位名稱"), field);
    const Field value = window.sortTable().FieldByName(of);
    return value.IsNull() ? QVariant() : QVariant(value.AsString());
}

// Dialogs that also keep the text each input box offered.
class OfferingDialogs final : public Dialogs {
public:
    void notice(const QString& caption, const QString& text) override {
        recording.notice(caption, text);
    }
    bool confirmOkCancel(const QString& caption, const QString& text) override {
        return recording.confirmOkCancel(caption, text);
    }
    bool askYesNo(const QString& caption, const QString& text) override {
        return recording.askYesNo(caption, text);
    }
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& initialText) override {
        // Noted before the call is passed on, so entry n belongs to the nth input box, cancelled
        // ones included.
        offered << initialText;
        return recording.inputBox(caption, prompt, initialText);
    }
    void generalError(const QString& text) override { recording.generalError(text); }

    // Public so that a test can script replies on it directly; every call above ends up in this
    // one recorder.
    RecordingDialogs recording;
    QStringList offered;
};

} // namespace

// Each test builds its own table and grid, so added index definitions, ticks and the last search
// text cannot carry over into the next one.
class GridSortingTest : public QObject {
    Q_OBJECT

private slots:
    // With codes B, A, C, A, ascending gives 2,4,1,3 and descending 3,1,2,4. Records 2 and 4 share
    // code A and stay in that order both times, so the descending order is not simply the
    // ascending one reversed.
    void titleClicks_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("indexName");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("sortEvents");
        QTest::addColumn<int>("fixedCols");
        // Equal codes keep the order they were entered in, also when descending.
        QTest::newRow("one click ascends") << QList<int>{Code} << false << "code"
                                           << "2,4,1,3" << 1 << 1;
        QTest::newRow("a second click descends") << QList<int>{Code, Code} << false << "codeD"
                                                 << "3,1,2,4" << 2 << 1;
        QTest::newRow("a third click ascends again")
            << QList<int>{Code, Code, Code} << false << "code"
            << "2,4,1,3" << 3 << 1;
        // The direction belongs to the column last sorted: three clicks on code do not make the
        // first click on fee descend. Fees 10, 20, 20, 30 give 3,2,4,1.
        QTest::newRow("then another title ascends by that column")
            << QList<int>{Code, Code, Code, Fee} << false << "fee"
            << "3,2,4,1" << 4 << 1;
        // Freezing at column 2 is expected to give 2 + 2 = 4 fixed columns, against 1 in a grid
        // nobody has frozen.
        QTest::newRow("Shift freezes instead of sorting") << QList<int>{Name} << true << ""
                                                          << "1,2,3,4" << 0 << int(Name) + 2;
    }
    void titleClicks() {
        QFETCH(QList<int>, clicks);
        QFETCH(bool, shift);
        QFETCH(QString, indexName);
        QFETCH(QString, order);
        QFETCH(int, sortEvents);
        QFETCH(int, fixedCols);
        SortFixture fixture;
        for (const int column : clicks)
            fixture.clickTitle(column, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(fixture.table->IndexName(), indexName);
        QCOMPARE(fixture.order(), order);
        QCOMPARE(fixture.sorts->count(), sortEvents);
        QCOMPARE(fixture.grid->FixedCols(), fixedCols);
        // The signal hands over the grid that was sorted as its first argument; without a sort
        // there is no first signal to look at.
        if (sortEvents > 0)
            QCOMPARE(fixture.sorts->first().at(0).value<TGTIDBGrid*>(), fixture.grid);
        // The added index definitions stay with the table.
        QCOMPARE(fixture.table->GetIndexDefs().Contains(QStringLiteral("codeD")),
                 clicks.count(Code) >= 2);
    }

    // The kind travels as an int and is turned back with TableKind(kind) in the test. The last
    // column is the mark's distance in pixels from the bottom of the title, with -1 for no mark.
    void sortMarks_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("blackAtRow");
        QTest::newRow("ascending points up") << int(TableKind::ClientDataSet) << 1 << 3;
        QTest::newRow("descending points down") << int(TableKind::ClientDataSet) << 2 << 8;
        QTest::newRow("a memory table shows none") << int(TableKind::MemTable) << 1 << -1;
        QTest::newRow("unsorted shows none") << int(TableKind::ClientDataSet) << 0 << -1;
    }
    void sortMarks() {
        QFETCH(int, kind);
        QFETCH(int, clicks);
        QFETCH(int, blackAtRow);
        SortFixture fixture{TableKind(kind)};
        for (int click = 0; click < clicks; ++click)
            fixture.clickTitle(Code);
        // The memory table is sorted by the click as well; what it lacks is just the mark, so a
        // missing mark must not come from a missing sort.
        QCOMPARE(fixture.table->IndexName().isEmpty(), clicks == 0);
        const QImage image = fixture.titles().viewport()->grab().toImage();
        const int left = fixture.titles().sectionViewportPosition(Code);
        const int width = fixture.titles().sectionSize(Code);
        const int height = image.height();
        // The mask drops the alpha byte, so the comparison depends on the colour alone.
        const auto isBlack = [&](int x, int y) {
            return (image.pixel(left + x, y) & RGB_MASK) == (qRgb(0, 0, 0) & RGB_MASK);
        };
        // The mark's black edge starts at the cell's bottom right; nothing black there otherwise.
        int blackCorners = 0;
        // Both possible spots are probed, 3 and 8 pixels above the bottom, and exactly one may be
        // black. This catches a mark drawn in both directions at once, which looking at the
        // expected spot alone would miss.
        for (const int y : {height - 3, height - 8})
            blackCorners += isBlack(width - 11, y) ? 1 : 0;
        QCOMPARE(blackCorners, blackAtRow < 0 ? 0 : 1);
        if (blackAtRow > 0)
            QVERIFY(isBlack(width - 11, height - blackAtRow));
    }

    void aRefusedOrderShowsTheTablesErrorAndRaisesNoSortEvent() {
        SortFixture fixture;
        fixture.table->BeforePost = [](MemoryTable&) {
            throw DataSetError(QStringLiteral("這筆資料不能儲存"));
        };
        // The edit is left unposted on purpose. The title click has to post it before reordering,
        // which runs BeforePost and raises the error.
        fixture.table->Edit();
        fixture.table->Fields(Name).SetValue("changed");
        fixture.clickTitle(Code);
        QCOMPARE(fixture.sorts->count(), 0);
        QCOMPARE(fixture.dialogs.shown().size(), 1u);
        QCOMPARE(fixture.dialogs.shown()[0].kind, RecordingDialogs::Kind::GeneralError);
        QVERIFY(fixture.dialogs.lastText().contains(QStringLiteral("這筆資料不能儲存")));
        // The refused sort must leave the records in the order of entry.
        QCOMPARE(fixture.order(), QStringLiteral("1,2,3,4"));
    }

    void aDraggedTitleDoesNotSort() {
        SortFixture fixture;
        // moveSection takes visual positions, which still equal the column numbers because nothing
        // has been moved before.
        fixture.titles().moveSection(Code, Fee);
        fixture.grid->setFocus();
        // The signal is emitted by hand because moveSection involves no mouse; the grid sees a
        // click arriving after a title was moved and has to ignore it.
        emit fixture.titles().sectionClicked(Code);
        QCOMPARE(fixture.sorts->count(), 0);
        QVERIFY(fixture.table->IndexName().isEmpty());
    }

    // The order of ticking sets the priority of the sort: fee first, then code. Records 2 and 4
    // tie on both fee 20 and code A, so they fall back to the order of entry.
    void sortWindowOrdersByTheTickedColumnsInTickOrder() {
        SortFixture fixture;
        fixture.clickCell(1, Name, Qt::AltModifier);
        GridSortWindow* window = fixture.grid->sortWindow();
        QVERIFY(window != nullptr);
        QVERIFY(window->sortGrid().isVisible());
        QCOMPARE(window->sortGrid().parentWidget(), &fixture.window);
        // One line for each of the sample table's four fields; that the table also holds four
        // records is a coincidence.
        QCOMPARE(window->sortTable().RecordCount(), 4);
        tickInSortWindow(*window, QStringLiteral("fee"));
        tickInSortWindow(*window, QStringLiteral("code"));
        QCOMPARE(sortLineValue(*window, QStringLiteral("fee"), QStringLiteral("順序")),
                 QVariant(QStringLiteral("1")));
        QCOMPARE(sortLineValue(*window, QStringLiteral("code"), QStringLiteral("順序")),
                 QVariant(QStringLiteral("2")));
        QCOMPARE(sortLineValue(*window, QStringLiteral("code"), QStringLiteral("選")),
                 QVariant(QStringLiteral("Y")));
        QTest::mouseClick(&window->sortButton(), Qt::LeftButton);
        QVERIFY(!window->sortGrid().isVisible());
        QCOMPARE(fixture.table->IndexFieldNames(), QStringLiteral("fee;code"));
        QCOMPARE(fixture.order(), QStringLiteral("3,2,4,1"));
        QCOMPARE(fixture.sorts->count(), 1);

        // Built once: the same window comes back with the ticks left, and unticking leaves a gap.
        fixture.clickCell(0, Code, Qt::AltModifier);
        QCOMPARE(fixture.grid->sortWindow(), window);
        QVERIFY(window->sortGrid().isVisible());
        tickInSortWindow(*window, QStringLiteral("fee"));
        tickInSortWindow(*window, QStringLiteral("name"));
        // Removing fee's number 1 does not renumber code, which keeps 2, so name gets 3. The sort
        // only compares the numbers, hence code;name: records 2 and 4 share code A and are ordered
        // by their names "1-2" and "y".
        QCOMPARE(sortLineValue(*window, QStringLiteral("fee"), QStringLiteral("順序")), QVariant());
        QCOMPARE(sortLineValue(*window, QStringLiteral("name"), QStringLiteral("順序")),
                 QVariant(QStringLiteral("3")));
        QTest::mouseClick(&window->sortButton(), Qt::LeftButton);
        QCOMPARE(fixture.table->IndexFieldNames(), QStringLiteral("code;name"));
        QCOMPARE(fixture.order(), QStringLiteral("2,4,1,3"));
        QCOMPARE(fixture.sorts->count(), 2);
    }

    void sortWindowWithNothingTickedStillRaisesTheSortEvent_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("titleClicks");
        QTest::addColumn<QString>("order");
        // A memory table sorted by a title click names no index fields, so nothing starts ticked.
        QTest::newRow("a client dataset in its own order")
            << int(TableKind::ClientDataSet) << 0 << "1,2,3,4";
        QTest::newRow("a memory table sorted by a title")
            << int(TableKind::MemTable) << 1 << "3,2,4,1";
    }
    void sortWindowWithNothingTickedStillRaisesTheSortEvent() {
        QFETCH(int, kind);
        QFETCH(int, titleClicks);
        QFETCH(QString, order);
        SortFixture fixture{TableKind(kind)};
        for (int click = 0; click < titleClicks; ++click)
            fixture.clickTitle(Fee);
        // Kept before the window opens, because pressing the sort button with no ticks must leave
        // the current index alone.
        const QString indexName = fixture.table->IndexName();
        fixture.clickCell(1, Name, Qt::AltModifier);
        GridSortWindow* window = fixture.grid->sortWindow();
        QVERIFY(window != nullptr);
        QTest::mouseClick(&window->sortButton(), Qt::LeftButton);
        QCOMPARE(fixture.table->IndexName(), indexName);
        QVERIFY(fixture.table->IndexFieldNames().isEmpty());
        QCOMPARE(fixture.order(), order);
        // Each title click raises one event and the button adds another, so the two rows expect 1
        // and 2.
        QCOMPARE(fixture.sorts->count(), titleClicks + 1);
    }

    void sortWindowStartsFromTheClientDatasetsOrder_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("orderFields");
        QTest::newRow("a client dataset names its index fields")
            << int(TableKind::ClientDataSet) << QStringList{"fee", "code"};
        QTest::newRow("a memory table names none") << int(TableKind::MemTable) << QStringList{};
    }
    // The same index fields are set on both kinds, but just the client dataset hands them to the
    // window: fee becomes 1 and code 2. For the memory table the list is empty, the loop does not
    // run and the final check still covers an unticked line.
    void sortWindowStartsFromTheClientDatasetsOrder() {
        QFETCH(int, kind);
        QFETCH(QStringList, orderFields);
        SortFixture fixture{TableKind(kind)};
        fixture.table->SetIndexFieldNames(QStringLiteral("fee;code"));
        // Alt and a click on a memory table opens the window too.
        fixture.clickCell(1, Name, Qt::AltModifier);
        GridSortWindow* window = fixture.grid->sortWindow();
        QVERIFY(window != nullptr);
        QCOMPARE(fixture.grid->orderFields(), orderFields);
        for (int position = 0; position < orderFields.size(); ++position)
            QCOMPARE(sortLineValue(*window, orderFields[position], QStringLiteral("順序")),
                     QVariant(QString::number(position + 1)));
        QCOMPARE(sortLineValue(*window, QStringLiteral("name"), QStringLiteral("選")),
                 QVariant(QStringLiteral("N")));
    }

    // Each of the last three rows changes one condition from the first, so a failure points at
    // that condition.
    void sortWindowOpensOnlyWhereAllowed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("titleClickHandled");
        QTest::addColumn<bool>("titleSort");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a named grid") << "GTIDBGrid1" << false << true << true;
        QTest::newRow("a grid without a name") << "" << false << true << false;
        QTest::newRow("title clicks handled by the screen")
            << "GTIDBGrid1" << true << true << false;
        QTest::newRow("sorting switched off") << "GTIDBGrid1" << false << false << false;
    }
    void sortWindowOpensOnlyWhereAllowed() {
        QFETCH(QString, name);
        QFETCH(bool, titleClickHandled);
        QFETCH(bool, titleSort);
        QFETCH(bool, opens);
        SortFixture fixture;
        fixture.grid->setObjectName(name);
        fixture.grid->setNTitleSort(titleSort);
        // An empty slot is enough: it is the connection to TitleClicked that makes the grid leave
        // title clicks to the screen.
        if (titleClickHandled)
            connect(fixture.grid, &TGTIDBGrid::TitleClicked, this, [] {});
        fixture.clickCell(1, Name, Qt::AltModifier);
        // sortWindow() stays null until the window has been opened, so the pointer itself tells
        // whether the click was accepted.
        QCOMPARE(fixture.grid->sortWindow() != nullptr, opens);
    }

    void altAndAClickOnATitleSortsAndOpensTheSortWindow() {
        SortFixture fixture;
        fixture.clickTitle(Fee, Qt::AltModifier);
        QCOMPARE(fixture.table->IndexName(), QStringLiteral("fee"));
        QVERIFY(fixture.grid->sortWindow() != nullptr);
        QVERIFY(fixture.grid->sortWindow()->sortGrid().isVisible());
    }

    void sortWindowHidesWhenTheFocusLeaves() {
        SortFixture fixture;
        fixture.clickCell(1, Name, Qt::AltModifier);
        GridSortWindow* window = fixture.grid->sortWindow();
        QVERIFY(window != nullptr);
        // The window has to own the focus before the next click can take it away, and focus may
        // arrive only after events have run, hence the retry.
        QTRY_VERIFY(window->sortGrid().hasFocus());
        fixture.clickCell(2, Code);
        QTRY_VERIFY(!window->sortGrid().isVisible());
        // Hiding the window by leaving it must not apply a sort.
        QCOMPARE(fixture.sorts->count(), 0);
    }

    // The search begins below the starting record and asks before going back to the top. From
    // record 3, "-" is not in record 4, so one question comes up; Yes restarts at the top and
    // stops at record 2, whose name is "1-2".
    void columnSearch_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("byRightButton");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("questions");
        const QVariant cancelled;
        QTest::newRow("12 finds A123, not 1-2")
            << 1 << true << QVariant("12") << QList<bool>{} << 3 << 0;
        QTest::newRow("letter case counts")
            << 2 << false << QVariant("a1") << QList<bool>{false} << 2 << 1;
        QTest::newRow("the empty text asks at once")
            << 2 << false << QVariant("") << QList<bool>{false} << 2 << 1;
        QTest::newRow("from the last record it asks at once; Yes starts at the top")
            << 4 << false << QVariant("A1") << QList<bool>{true} << 3 << 1;
        // Two answers are needed: after Yes the whole table is searched without a match, so the
        // question returns and No ends it on record 2.
        QTest::newRow("Yes asks again while nothing matches")
            << 2 << false << QVariant("zz") << QList<bool>{true, false} << 2 << 2;
        QTest::newRow("Yes finds a record above the start")
            << 3 << false << QVariant("-") << QList<bool>{true} << 2 << 1;
        QTest::newRow("Cancel ends everything")
            << 2 << false << cancelled << QList<bool>{} << 2 << 0;
    }
    // An invalid QVariant stands for Cancel, because a valid empty string is a case of its own
    // that does lead to a question.
    void columnSearch() {
        QFETCH(int, start);
        QFETCH(bool, byRightButton);
        QFETCH(QVariant, input);
        QFETCH(QList<bool>, answers);
        QFETCH(int, found);
        QFETCH(int, questions);
        SortFixture fixture;
        fixture.dialogs.scriptInput(input.isValid() ? std::optional<QString>(input.toString())
                                                    : std::nullopt);
        for (const bool answer : answers)
            fixture.dialogs.scriptAnswer(answer);
        if (byRightButton) {
            // The record and column are set first, so this path does not depend on a right click
            // moving the current cell. It also lets the search start at record 1, which Shift and
            // a click on the top row cannot do.
            fixture.table->SetRecNo(start);
            fixture.grid->setCol(Name);
            fixture.clickCell(start - 1, Name, Qt::ControlModifier, Qt::RightButton);
        } else {
            fixture.clickCell(start - 1, Name, Qt::ShiftModifier);
        }
        QCOMPARE(fixture.table->RecNo(), found);
        QCOMPARE(fixture.grid->currentIndex().row(), found - 1);
        int asked = 0;
        for (const RecordingDialogs::Shown& shown : fixture.dialogs.shown()) {
            if (shown.kind != RecordingDialogs::Kind::YesNo)
                continue;
            ++asked;
            QCOMPARE(shown.caption, QStringLiteral("詢問？"));
            QCOMPARE(shown.text, QStringLiteral("找不到資料，是否從頭搜尋？"));
        }
        QCOMPARE(asked, questions);
        // The input box comes before any question, so it is the first dialog recorded, even when
        // it is cancelled.
        QCOMPARE(fixture.dialogs.shown()[0].kind, RecordingDialogs::Kind::Input);
        QCOMPARE(fixture.dialogs.shown()[0].caption, QStringLiteral("[name]欄位搜尋"));
        QCOMPARE(fixture.dialogs.shown()[0].text, QStringLiteral("請輸入要搜尋的字串......"));
        QCOMPARE(fixture.grid->lastSearchText(), input.toString());
        // Every question met a scripted answer; without this check, a reply nobody scripted could
        // decide the result.
        QCOMPARE(fixture.dialogs.unscriptedQuestions(), 0);
    }

    void theLastSearchTextIsOfferedAgain() {
        OfferingDialogs dialogs;
        // The table and the dialogs are declared before the grid that uses them, so the grid is
        // destroyed first.
        auto table = sampleTable(TableKind::ClientDataSet);
        TGTIDBGrid grid(dialogs);
        grid.setDataSet(table.get());
        grid.resize(600, 240);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Called with position 1, record 2, because Shift and a click on position 0 starts no
        // search.
        const auto shiftClick = [&grid](int position) {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                              grid.visualRect(grid.model()->index(position, Name)).center());
        };
        dialogs.recording.scriptInput(QStringLiteral("A1"));
        dialogs.recording.scriptInput(std::nullopt);
        shiftClick(1);
        QCOMPARE(table->RecNo(), 3);
        shiftClick(1);
        QCOMPARE(dialogs.offered, (QStringList{QString(), QStringLiteral("A1")}));
        // Cancelled, the text stays for the next search.
        QCOMPARE(grid.lastSearchText(), QStringLiteral("A1"));
        // The second click moved back to record 2 and the cancelled search left it there, although
        // "A1" would have matched record 3.
        QCOMPARE(table->RecNo(), 2);
    }

    // No dialog at all may appear, neither the input box nor a question.
    void shiftClickOnTheTopRowDoesNotSearch() {
        SortFixture fixture;
        fixture.clickCell(0, Name, Qt::ShiftModifier);
        QVERIFY(fixture.dialogs.shown().empty());
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(GridSortingTest)
#include "GridSortingTest.moc"
