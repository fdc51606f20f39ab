/*
 * Checks the window that shows one grid record as an HTML page and opens on a Ctrl-click. The page
 * builder is tested first on its own, through its escaping and one page compared character by
 * character. The remaining tests drive a real grid over a three-record table: a click opens the
 * window, moves in the table change its page, and the test compares that page with an expected
 * one. Grid, window and table share the table's AfterScroll hook, so the tests also check that a
 * hook set by the screen keeps running while the window is open and is back once the window or the
 * grid is gone.
 */
#include "controls/GridDetailWindow.h"

#include "controls/GTIDBGrid.h"
#include "controls/GridDetailDocument.h"
#include "platform/dataset/MemoryTable.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <memory>

namespace {

// These values index the fields in the order sampleTable adds them, and Code and Name also serve
// as grid columns, so a new field must take the same place in both.
enum SampleColumn { Code, Name, Secret };

// The three records cover markup characters, Chinese text and empty values. The table is handed
// over on its first record, so the first page a test sees is A1 unless its click chooses another
// row.
std::unique_ptr<MemoryTable> sampleTable() {
    auto table = std::make_unique<MemoryTable>(QStringLiteral("fd_detail_"));
    table->AddField(FieldDef::text(QStringLiteral("code"), 8));
    // Only this field has a title of its own. The page shows it in place of the field name, while
    // the other two fall back to "code" and "secret".
    table->AddField(FieldDef::text(QStringLiteral("name"), 20, TextWidthUnit::Characters,
                                   QStringLiteral("姓名")));
    table->AddField(FieldDef::text(QStringLiteral("secret"), 8));
    table->CreateDataSet();
    const struct {
        const char* code;
        const char* name;
        const char* secret;
    } rows[] = {{"A1", "a<b & c", "1234"}, {"A2", "松園社區", "99"}, {"A3", "", ""}};
    for (const auto& row : rows) {
        table->Append();
        table->Fields(Code).SetValue(row.code);
        table->Fields(Name).SetValue(row.name);
        table->Fields(Secret).SetValue(row.secret);
        table->Post();
    }
    table->First();
    return table;
}

// The page of one record: the titles, then each value as the window writes it.
QString pageOf(const QString& code, const QString& name, const QString& secret) {
    // The expected page goes through the same builder as the window's, so a match proves the
    // record, titles and masking but not the layout, which thePageAsLaidOut pins down.
    return GridDetailDocument::build({{QStringLiteral("code"), code},
                                      {QStringLiteral("姓名"), name},
                                      {QStringLiteral("secret"), secret}});
}

struct DetailFixture {
    DetailFixture() {
        grid = new TGTIDBGrid(dialogs);
        // One entry per column, in column order. Only the third masks, with one sign per
        // character: "1234" shows as "****", "99" as "**", and an empty value stays empty.
        grid->setNPwdChar({QString(), QString(), QStringLiteral("*")});
        grid->setDataSet(table.get());
        grid->resize(500, 200);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));
    }
    // The body runs before the members are destroyed, so the grid goes while its table and dialogs
    // still exist. A test that deletes the grid itself must set the pointer to null, which makes
    // this delete do nothing.
    ~DetailFixture() { delete grid; }
    void ctrlClick(int position) {
        const QPoint at = grid->visualRect(grid->model()->index(position, Code)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    }

    RecordingDialogs dialogs;
    std::unique_ptr<MemoryTable> table = sampleTable();
    TGTIDBGrid* grid;
};

} // namespace

class GridDetailWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The rows sit on the edges of the numeric range: U+00A0 becomes &#160; and U+00FF becomes
    // &#255;, while U+0100 passes through unchanged. The backslash is the one plain ASCII
    // character here written as a number.
    void escaping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("markup characters") << "a<b & c"
                                           << "a&lt;b &amp; c";
        QTest::newRow("quote and greater-than") << "\"x\">"
                                                << "&quot;x&quot;&gt;";
        QTest::newRow("e acute") << QStringLiteral("é") << "&#233;";
        QTest::newRow("backslash") << "C:\\x"
                                   << "C:&#92;x";
        QTest::newRow("no-break space, the first coded") << QStringLiteral("\u00A0") << "&#160;";
        QTest::newRow("y diaeresis, the last coded") << QStringLiteral("\u00FF") << "&#255;";
        QTest::newRow("past the range") << QStringLiteral("\u0100") << QStringLiteral("\u0100");
        QTest::newRow("Chinese unchanged")
            << QStringLiteral("松園社區") << QStringLiteral("松園社區");
        QTest::newRow("a surrogate pair unchanged")
            << QStringLiteral("\U0001F600") << QStringLiteral("\U0001F600");
        QTest::newRow("apostrophe unchanged") << "it's"
                                              << "it's";
    }
    void escaping() {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(GridDetailDocument::escaped(text), escaped);
    }

    void thePageAsLaidOut() {
        // Titles go in as they are, so the <b> survives, while values are escaped and "A&1"
        // becomes "A&amp;1". An empty value is written as the wide space U+3000.
        const QString page = GridDetailDocument::build(
            {{QStringLiteral("<b>代號</b>"), QStringLiteral("A&1")}, {QStringLiteral("空"), {}}});
        QCOMPARE(page, QStringLiteral(
                           "<body bgcolor=\"#BACFB6\">  <center>  <table width=300 border=\"1\">"
                           "    <tr>      <td bgcolor=\"#79D3DB\" align=right nowrap width=10%>"
                           "<b>代號</b></td>      <td bgcolor=\"#E9B8E8\">A&amp;1</td>    </tr>"
                           "    <tr>      <td bgcolor=\"#79D3DB\" align=right nowrap width=10%>"
                           "空</td>      <td bgcolor=\"#E9B8E8\">\u3000</td>    </tr>"
                           "  </table>  </center>  </body>"));
    }

    void followsTheRecordAndGivesTheHookBackOnClose() {
        DetailFixture fixture;
        int screenScrolls = 0;
        // Set before the window opens, so that the window finds a hook already in place and has to
        // pass calls on to it.
        fixture.table->AfterScroll = [&screenScrolls](MemoryTable&) { ++screenScrolls; };
        fixture.ctrlClick(0);
        GridDetailWindow* window = fixture.grid->detailWindow();
        QVERIFY(window != nullptr);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("單筆資料明細"));
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        const QRect screen = fixture.grid->screen()->geometry();
        // Centred, 350 wide, from the top edge to 30 short of the screen's height: on a 1920 by
        // 1080 screen that is x 785 and height 1050.
        QCOMPARE(window->geometry(),
                 QRect((screen.width() - 350) / 2, 0, 350, screen.height() - 30));
        // The masked password stays masked; the markup shows as typed.
        QCOMPARE(window->page(), pageOf("A1", "a<b & c", "****"));

        // Moving the table moves the window along; the screen's own hook still runs.
        const int before = screenScrolls;
        QTest::keyClick(fixture.grid, Qt::Key_Down);
        QCOMPARE(fixture.table->RecNo(), 2);
        QCOMPARE(window->page(), pageOf("A2", QStringLiteral("松園社區"), "**"));
        QVERIFY(screenScrolls > before);
        fixture.table->Last();
        QCOMPARE(window->page(), pageOf("A3", "", ""));

        // A second Ctrl-click keeps the one window.
        fixture.ctrlClick(1);
        QCOMPARE(fixture.grid->detailWindow(), window);

        window->close();
        // Polls instead of checking once, because the grid may let go of the window only after
        // events have been processed.
        QTRY_VERIFY(fixture.grid->detailWindow() == nullptr);
        const int afterClose = screenScrolls;
        fixture.table->First();
        // Exactly one more: the screen's hook is neither lost nor called twice after the window
        // has gone.
        QCOMPARE(screenScrolls, afterClose + 1);
        // Closed, a Ctrl-click opens a new window.
        fixture.ctrlClick(1);
        QVERIFY(fixture.grid->detailWindow() != nullptr);
        QCOMPARE(fixture.grid->detailWindow()->page(),
                 pageOf("A2", QStringLiteral("松園社區"), "**"));
    }

    void ctrlAndAClickOnATitleOpensItToo() {
        DetailFixture fixture;
        QHeaderView& titles = *fixture.grid->horizontalHeader();
        QTest::mouseClick(titles.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          QPoint(titles.sectionViewportPosition(Name) + 5, 5));
        QVERIFY(fixture.grid->detailWindow() != nullptr);
    }

    void aSearchWalkShowsWhereItEnded() {
        DetailFixture fixture;
        fixture.ctrlClick(0);
        GridDetailWindow* window = fixture.grid->detailWindow();
        QVERIFY(window != nullptr);
        // While controls are disabled the table moves from A1 to A3 but the page stays on A1.
        // Enabling them brings the window to the current record.
        fixture.table->DisableControls();
        fixture.table->Next();
        fixture.table->Next();
        QCOMPARE(window->page(), pageOf("A1", "a<b & c", "****"));
        fixture.table->EnableControls();
        QCOMPARE(window->page(), pageOf("A3", "", ""));
    }

    void closingTheProgramWithTheWindowOpen_data() {
        QTest::addColumn<bool>("gridFirst");
        QTest::addColumn<bool>("screenHook");
        QTest::newRow("the grid goes first") << true << false;
        QTest::newRow("the grid goes first, the screen's hook comes back") << true << true;
        QTest::newRow("the table goes first") << false << true;
    }
    void closingTheProgramWithTheWindowOpen() {
        QFETCH(bool, gridFirst);
        QFETCH(bool, screenHook);
        DetailFixture fixture;
        int screenScrolls = 0;
        if (screenHook)
            fixture.table->AfterScroll = [&screenScrolls](MemoryTable&) { ++screenScrolls; };
        fixture.ctrlClick(1);
        QVERIFY(fixture.grid->detailWindow() != nullptr);
        if (gridFirst) {
            const int before = screenScrolls;
            delete fixture.grid;
            // Keeps the fixture's destructor from deleting the grid a second time.
            fixture.grid = nullptr;
            // The table holds the screen's hook again, or none: nothing of the grid.
            QCOMPARE(bool(fixture.table->AfterScroll), screenHook);
            // A real move from the second record to the third, so a hook left behind by the
            // deleted grid would be called here.
            fixture.table->Next();
            QCOMPARE(screenScrolls, before + (screenHook ? 1 : 0));
        } else {
            // The grid outlives its table here. The window must close with the table, and grab()
            // makes the grid paint itself with no data behind it.
            fixture.table.reset();
            QVERIFY(fixture.grid->detailWindow() == nullptr);
            QVERIFY(!fixture.grid->grab().isNull());
        }
    }
};

QTEST_MAIN(GridDetailWindowTest)
#include "GridDetailWindowTest.moc"
