/*
 * Runs a TGTIDBGrid on an in-memory table of four records and checks ticking, editing, masking,
 * keys, mouse, frozen columns, selection and drawing. A typical test builds a GridFixture, moves
 * to a cell with goTo, sends a key or mouse event, and then reads the table, the grid or the
 * dialogs that RecordingDialogs has kept. Record positions count from 0 while RecNo counts from 1,
 * so position 1 is record 2. Column numbers are the table's field order, and FixedCols counts the
 * indicator column as well.
 */
#include "controls/GTIDBGrid.h"

#include "controls/GridCellPainter.h"
#include "controls/GridCellText.h"
#include "controls/GridFrozenColumns.h"
#include "platform/dataset/MemoryTable.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// Columns of the sample table, in field order.
enum SampleColumn { Code, Pick, Paid, Secret, Pair, Named, When, Note };

// A table with one field of every kind the grid treats apart: a plain text, a one-character
// "Y"/"N" text, a flag, a masked text, a two-character text, a one-character text with its own
// text hook, a date and a long text.
std::unique_ptr<MemoryTable> sampleTable() {
    auto table = std::make_unique<MemoryTable>(QStringLiteral("cds_sample_"));
    table->AddField(FieldDef::text(QStringLiteral("code"), 8));
    table->AddField(FieldDef::text(QStringLiteral("pick"), 1));
    table->AddField(FieldDef(QStringLiteral("paid"), FieldType::Boolean));
    table->AddField(FieldDef::text(QStringLiteral("secret"), 10));
    table->AddField(FieldDef::text(QStringLiteral("pair"), 2));
    // The hook is set before AddField receives the definition. Having a hook of its own is what
    // keeps this one-character field from becoming a check box column.
    FieldDef named = FieldDef::text(QStringLiteral("named"), 1);
    named.OnGetText = [](const Field& field) { return field.AsString() + QStringLiteral("號"); };
    table->AddField(named);
    table->AddField(FieldDef(QStringLiteral("when"), FieldType::DateTime));
    table->AddField(FieldDef::text(QStringLiteral("note"), 0));
    table->CreateDataSet();
    // Record 1 holds a small "y" and the others "N"; the flag is true in records 2 and 4. Pair and
    // Named get no value, so a test that needs one there must store it first.
    for (int row = 1; row <= 4; ++row) {
        table->Append();
        table->Fields(Code).SetValue(QStringLiteral("C%1").arg(row));
        table->Fields(Pick).SetValue(row == 1 ? "y" : "N");
        table->Fields(Paid).SetValue(row % 2 == 0);
        table->Fields(Secret).SetValue(QStringLiteral("pw%1").arg(row));
        table->Fields(When).SetValue(QDateTime(QDate(2026, 12, row), QTime(0, 0)));
        table->Fields(Note).SetValue(
            QStringLiteral("第一行說明，後面還有很長的一段文字 %1").arg(row));
        table->Post();
    }
    // Tests count from the first record: the wheel test, for one, expects two steps to end on
    // record 3.
    table->First();
    return table;
}

struct GridFixture {
    // The grid has to be exposed and laid out before a test takes cell rectangles from it or opens
    // an editor. Check boxes are switched on here, so a test that wants none must turn nBoolChk
    // off again.
    GridFixture() {
        grid.resize(900, 240);
        grid.setNBoolChk(true);
        grid.setDataSet(table.get());
        grid.show();
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }

    // Makes a cell current, as a click would, and gives the grid the keyboard.
    void goTo(int recNo, int column) {
        table->SetRecNo(recNo);
        grid.setCol(column);
        grid.setFocus();
    }
    // Takes a position, which is the record number less one, and returns viewport coordinates.
    // Mouse events at this point must therefore go to grid.viewport(), not to the grid itself.
    QPoint cellCentre(int position, int column) const {
        return grid.visualRect(grid.model()->index(position, column)).center();
    }
    // Null while no editor is open, which is how the tests tell whether a key started editing. The
    // static_cast relies on the grid's delegate being a GridCellPainter.
    QLineEdit* editor() const {
        return qobject_cast<QLineEdit*>(
            static_cast<GridCellPainter*>(grid.itemDelegate())->openEditor());
    }
    // Enter in the editor hands its text back on the next turn of the event loop.
    void commitEditor() {
        // Needs an open editor, because editor() is null otherwise.
        QTest::keyClick(editor(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The delegate takes the column first and the position second, the reverse of this helper.
    QString cellText(int position, int column) const {
        return static_cast<GridCellPainter*>(grid.itemDelegate())->cellText(column, position);
    }

    // The order of these members matters. The grid is built with dialogs, so dialogs must exist
    // before it, and destruction runs from the last member up, so the grid goes before the table
    // it shows.
    RecordingDialogs dialogs;
    std::unique_ptr<MemoryTable> table = sampleTable();
    TGTIDBGrid grid{dialogs};
};

// Colours compared by their red, green and blue alone.
QRgb pixel(const QImage& image, QPoint at) {
    return image.pixel(at) & RGB_MASK;
}
QRgb rgb(const QColor& colour) {
    return colour.rgb() & RGB_MASK;
}

} // namespace

class GTIDBGridTest : public QObject {
    Q_OBJECT

private slots:
    void checkBoxColumns_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("boolChk");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("checkBox");
        const int all = int(TGTIDBGrid::kDefaultOptions);
        const int noRowLines = all & ~dgRowLines;
        const int noColLines = all & ~dgColLines;
        // A check box needs nBoolChk, both row lines and column lines, and a field that is a flag
        // or a one-character text without its own hook. Each row expecting false breaks one of
        // these conditions.
        QTest::newRow("one-character text") << int(Pick) << true << all << true;
        QTest::newRow("flag") << int(Paid) << true << all << true;
        QTest::newRow("two-character text") << int(Pair) << true << all << false;
        QTest::newRow("one character with its own text hook") << int(Named) << true << all << false;
        QTest::newRow("plain text") << int(Code) << true << all << false;
        QTest::newRow("flag without nBoolChk") << int(Paid) << false << all << false;
        QTest::newRow("no row lines") << int(Pick) << true << noRowLines << false;
        QTest::newRow("no column lines") << int(Paid) << true << noColLines << false;
    }
    void checkBoxColumns() {
        QFETCH(int, column);
        QFETCH(bool, boolChk);
        QFETCH(int, options);
        QFETCH(bool, checkBox);
        GridFixture fixture;
        fixture.grid.setNBoolChk(boolChk);
        fixture.grid.setOptions(TGridOptions(options));
        fixture.goTo(1, column);
        QCOMPARE(fixture.grid.IsCheckColumn(), checkBox);
        // A check box never opens the editor.
        QTest::keyClick(&fixture.grid, Qt::Key_F2);
        // F2 opens the editor in the columns without a check box, so the two answers must be
        // opposite in each row.
        QCOMPARE(fixture.editor() != nullptr, !checkBox);
    }

    void cellTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("inCell");
        QTest::addColumn<QString>("inEditor");
        QTest::newRow("one-character mask") << "secret"
                                            << "*"
                                            << "******"
                                            << "******";
        // A cell repeats the whole mask until the text is covered, so three characters give
        // "#-#-". The editor cuts the result to the length of the text, which gives "#-#".
        QTest::newRow("two-character mask") << "abc"
                                            << "#-"
                                            << "#-#-"
                                            << "#-#";
        QTest::newRow("empty value stays empty") << ""
                                                 << "*"
                                                 << ""
                                                 << "";
        QTest::newRow("no mask") << "abc"
                                 << ""
                                 << "abc"
                                 << "abc";
    }
    void cellTexts() {
        QFETCH(QString, text);
        QFETCH(QString, mask);
        QFETCH(QString, inCell);
        QFETCH(QString, inEditor);
        QCOMPARE(GridCellText::shownInCell(text, mask), inCell);
        QCOMPARE(GridCellText::shownInEditor(text, mask), inEditor);
    }

    void editorTextAndMessages() {
        // The tab, the \x01 and the outer blanks are dropped, leaving the two letters.
        QCOMPARE(GridCellText::fromEditor(QStringLiteral(" a\tb \x01")), QStringLiteral("ab"));
        // The two blanks at the end belong to the message: 16 characters and 2 blanks make 18.
        QCOMPARE(GridCellText::inputLimitMessage().size(), 18);
        QCOMPARE(GridCellText::inputLimitMessage(), QStringLiteral("本欄不可輸入 ' 或 \" 或 `  "));
        // 115 has three digits, so the first group of the mask grows from two places to three. 99
        // fits in two places and 2026 already has four, so those masks stay as they are.
        QCOMPARE(GridCellText::dateEditMask(QStringLiteral("99/99/99;_"), 115, 0),
                 QStringLiteral("999/99/99;_"));
        QCOMPARE(GridCellText::dateEditMask(QStringLiteral("99/99/99;_"), 99, 0),
                 QStringLiteral("99/99/99;_"));
        QCOMPARE(GridCellText::dateEditMask(QStringLiteral("9999/99/99;_"), 2026, 0),
                 QStringLiteral("9999/99/99;_"));
    }

    void showsDatesAndWholeLongTexts() {
        GridFixture fixture;
        // Position 1 is record 2, dated 2026-12-02 at midnight; the cell shows the date without a
        // time.
        QCOMPARE(fixture.cellText(1, When), QStringLiteral("2026/12/02"));
        QCOMPARE(fixture.cellText(0, Note), fixture.table->FieldAtPosition(Note, 0).AsString());
        // A field whose text reads "(memo)" shows its whole value.
        fixture.table->FieldDefAt(Named).OnGetText = [](const Field&) {
            return QStringLiteral("(MEMO)");
        };
        // Named has no value in the sample, so one is stored here. The cell must then show "z" and
        // not the hook's text, and the capitals in "(MEMO)" make no difference.
        fixture.table->Edit();
        fixture.table->Fields(Named).SetValue("z");
        fixture.table->Post();
        QCOMPARE(fixture.cellText(0, Named), QStringLiteral("z"));
    }

    void toggleKeys_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("errors");
        const QStringList none;
        // Both "y" and "Y" turn into "N", while "N" and even a stray "x" turn into "Y".
        QTest::newRow("small y by Space")
            << int(Pick) << "y" << int(Qt::Key_Space) << "N" << true << none;
        QTest::newRow("Y by digit") << int(Pick) << "Y" << int(Qt::Key_5) << "N" << true << none;
        QTest::newRow("N by letter") << int(Pick) << "N" << int(Qt::Key_A) << "Y" << true << none;
        QTest::newRow("other letter") << int(Pick) << "x" << int(Qt::Key_Z) << "Y" << true << none;
        QTest::newRow("backslash key")
            << int(Pick) << "Y" << int(Qt::Key_Backslash) << "N" << true << none;
        QTest::newRow("flag") << int(Paid) << "True" << int(Qt::Key_Space) << "False" << true
                              << none;
        // Minus leaves the value alone but still puts the table into edit mode, so this row
        // expects editing without a change.
        QTest::newRow("a non-toggle key")
            << int(Pick) << "N" << int(Qt::Key_Minus) << "N" << true << none;
        // Enter does not start editing, so on a browsing table it ticks nothing.
        QTest::newRow("Enter while browsing")
            << int(Pick) << "N" << int(Qt::Key_Return) << "N" << false << none;
        // The backtick key ticks, and its character is then refused by the input limit.
        QTest::newRow("backtick key") << int(Pick) << "N" << int(Qt::Key_QuoteLeft) << "Y" << true
                                      << QStringList{GridCellText::inputLimitMessage()};
    }
    void toggleKeys() {
        QFETCH(int, column);
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(QString, after);
        QFETCH(bool, editing);
        QFETCH(QStringList, errors);
        GridFixture fixture;
        MemoryTable& table = *fixture.table;
        table.Edit();
        // The flag reads back as "True" or "False" but is set from a bool, so the row's text is
        // converted first.
        table.Fields(column).SetValue(column == Paid ? FieldValue(before == "True")
                                                     : FieldValue(before));
        table.Post();
        int changes = 0;
        // Hooked up after the starting value is stored, so it counts just what the key does. A
        // toggle must write the field once, and a key that leaves the value alone must not write
        // it at all.
        table.FieldDefAt(column).OnChange = [&changes](Field&) { ++changes; };
        fixture.goTo(1, column);
        // A browsing table goes into edit mode at the key, through the field, and stays there.
        QTest::keyClick(&fixture.grid, Qt::Key(key));
        QCOMPARE(table.Fields(column).AsString(), after);
        QCOMPARE(changes, after == before ? 0 : 1);
        QCOMPARE(table.State(), editing ? TableState::Edit : TableState::Browse);
        QCOMPARE(fixture.dialogs.texts(), errors);
    }

    void theCurrentColumnStaysWhenARecordIsStored() {
        GridFixture fixture;
        fixture.goTo(2, Pick);
        // Record 2 starts at "N", so two rounds of Space and Post go to "Y" and back to "N". If
        // storing moved the current column, the second Space would land in another field.
        for (const QString& expected : {QStringLiteral("Y"), QStringLiteral("N")}) {
            QTest::keyClick(&fixture.grid, Qt::Key_Space);
            QCOMPARE(fixture.table->Fields(Pick).AsString(), expected);
            fixture.table->Post();
            QCOMPARE(fixture.grid.Col(), int(Pick));
        }
    }

    void mouseTogglesCheckBoxes() {
        GridFixture fixture;
        MemoryTable& table = *fixture.table;
        fixture.goTo(2, Pick);
        // Position 1 is the record goTo made current, so this click ticks the box at once and
        // starts editing.
        QTest::mouseClick(fixture.grid.viewport(), Qt::LeftButton, {}, fixture.cellCentre(1, Pick));
        QCOMPARE(table.Fields(Pick).AsString(), QStringLiteral("Y"));
        QCOMPARE(table.State(), TableState::Edit);
        // Any button toggles; a click on another record's box first moves there.
        QTest::mouseClick(fixture.grid.viewport(), Qt::RightButton, {},
                          fixture.cellCentre(1, Pick));
        QCOMPARE(table.Fields(Pick).AsString(), QStringLiteral("N"));
        QTest::mouseClick(fixture.grid.viewport(), Qt::LeftButton, {}, fixture.cellCentre(2, Pick));
        QCOMPARE(table.RecNo(), 3);
        // The click on record 3 must not tick the box of record 2, which was current before it.
        QCOMPARE(table.FieldAtPosition(Pick, 1).AsString(), QStringLiteral("N"));
        // A read-only grid ticks nothing.
        fixture.grid.setReadOnly(true);
        // Read from the table instead of assumed, so the check does not depend on what the
        // previous click did to record 3.
        const QString before = table.Fields(Pick).AsString();
        QTest::mouseClick(fixture.grid.viewport(), Qt::LeftButton, {}, fixture.cellCentre(2, Pick));
        QCOMPARE(table.Fields(Pick).AsString(), before);
    }

    void inputLimit_data() {
        QTest::addColumn<bool>("limit");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("errors");
        // With the limit on, the quote is refused with a message and the record keeps "C1". With
        // it off, the quote replaces the old text and is stored as the whole value.
        QTest::newRow("limit on") << true << "C1" << QStringList{GridCellText::inputLimitMessage()};
        QTest::newRow("limit off") << false << "'" << QStringList();
    }
    void inputLimit() {
        QFETCH(bool, limit);
        QFETCH(QString, stored);
        QFETCH(QStringList, errors);
        GridFixture fixture;
        fixture.grid.setNInputLimit(limit);
        fixture.goTo(1, Code);
        QTest::keyClick(&fixture.grid, '\'');
        // A refused quote may leave no editor open, and commitEditor() needs one.
        if (fixture.editor() != nullptr)
            fixture.commitEditor();
        QCOMPARE(fixture.table->Fields(Code).AsString(), stored);
        QCOMPARE(fixture.dialogs.texts(), errors);
    }

    void typedTextIsUpperCasedAndPastedQuotesAreRefused() {
        GridFixture fixture;
        fixture.goTo(1, Code);
        // A letter typed on the grid opens the editor with that letter already in it, in capitals.
        QTest::keyClick(&fixture.grid, 'a');
        QLineEdit* editor = fixture.editor();
        QVERIFY(editor != nullptr);
        QTest::keyClick(editor, 'b');
        QCOMPARE(editor->text(), QStringLiteral("AB"));
        // A quote that arrives without a key press is refused when the editor hands back.
        editor->setText(QStringLiteral("A\"B"));
        fixture.commitEditor();
        // The refusal drops the whole edit, not just the quote, so the old value stays.
        QCOMPARE(fixture.table->Fields(Code).AsString(), QStringLiteral("C1"));
        QCOMPARE(fixture.dialogs.texts(), QStringList{GridCellText::inputLimitMessage()});
    }

    void editorHandsBackCleanTextAndNothingWhenUntouched() {
        GridFixture fixture;
        MemoryTable& table = *fixture.table;
        table.Edit();
        table.Fields(Code).SetValue("AB  ");
        table.Post();
        // Masks go by column: the fourth entry belongs to Secret, and an empty entry means no
        // mask.
        fixture.grid.setNPwdChar({QString(), QString(), QString(), QStringLiteral("#-")});
        // A masked cell shows the mask in the editor; leaving it stores nothing.
        fixture.goTo(1, Secret);
        QTest::keyClick(&fixture.grid, Qt::Key_F2);
        QVERIFY(fixture.editor() != nullptr);
        // "pw1" has three characters, so the two-character mask is cut to "#-#". If leaving the
        // editor stored this text, the mask would replace the real value.
        QCOMPARE(fixture.editor()->text(), QStringLiteral("#-#"));
        fixture.commitEditor();
        QCOMPARE(table.Fields(Secret).AsString(), QStringLiteral("pw1"));
        // Trailing blanks survive a visit.
        fixture.goTo(1, Code);
        QTest::keyClick(&fixture.grid, Qt::Key_F2);
        fixture.commitEditor();
        // A changed text loses its trailing blanks, as the last step shows, so these survive just
        // because an untouched editor writes nothing.
        QCOMPARE(table.Fields(Code).AsString(), QStringLiteral("AB  "));
        QVERIFY(!table.Modified());
        // A tab and a trailing blank are dropped from a changed text.
        QTest::keyClick(&fixture.grid, Qt::Key_F2);
        fixture.editor()->setText(QStringLiteral("a\tb "));
        fixture.commitEditor();
        // The letters stay small: capitals are applied to typed letters, and setText does not go
        // through the keys.
        QCOMPARE(table.Fields(Code).AsString(), QStringLiteral("ab"));
    }

    void downAppendsOnlyWhenAllowed_data() {
        QTest::addColumn<bool>("canAppend");
        QTest::addColumn<int>("records");
        QTest::newRow("nCanAppend false") << false << 4;
        QTest::newRow("nCanAppend true") << true << 5;
    }
    void downAppendsOnlyWhenAllowed() {
        QFETCH(bool, canAppend);
        QFETCH(int, records);
        GridFixture fixture;
        fixture.grid.setNCanAppend(canAppend);
        // Record 4 is the last one, so there is no next record for Down to move to.
        fixture.goTo(4, Code);
        QTest::keyClick(&fixture.grid, Qt::Key_Down);
        QCOMPARE(fixture.table->RecordCount(), records);
        // When the first Down has appended, this one starts on the new record, where nothing has
        // been entered, and must not add another.
        QTest::keyClick(&fixture.grid, Qt::Key_Down);
        QCOMPARE(fixture.table->RecordCount(), records);
        // The grid must still accept edits afterwards, also when it has refused to append.
        QVERIFY(!fixture.grid.ReadOnly());
    }

    void ownKeys() {
        GridFixture fixture;
        MemoryTable& table = *fixture.table;
        fixture.goTo(3, Secret);
        // Ctrl+Delete deletes nothing and asks nothing.
        QTest::keyClick(&fixture.grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(table.RecordCount(), 4);
        QCOMPARE(fixture.dialogs.unscriptedQuestions(), 0);
        // F1 shows the help and stays.
        QTest::keyClick(&fixture.grid, Qt::Key_F1);
        QCOMPARE(fixture.dialogs.shown().size(), 1u);
        QCOMPARE(fixture.dialogs.shown()[0].caption, QStringLiteral("資料格子使用說明"));
        QCOMPARE(fixture.dialogs.shown()[0].text, GridCellText::helpText());
        QVERIFY(GridCellText::helpText().startsWith(QStringLiteral("資料格子使用說明\r\r1.")));
        QVERIFY(GridCellText::helpText().endsWith(QStringLiteral("。\r")));
        QCOMPARE(table.RecNo(), 3);
        QCOMPARE(fixture.grid.Col(), int(Secret));
        // Ctrl+Home: the first record and the first scrollable column.
        fixture.grid.setNFixedCols(1);
        fixture.grid.setFixedCols(2);
        QTest::keyClick(&fixture.grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(table.RecNo(), 1);
        QCOMPARE(fixture.grid.Col(), int(Pick));
        // Left at the first scrollable column stays.
        QTest::keyClick(&fixture.grid, Qt::Key_Left);
        QCOMPARE(fixture.grid.Col(), int(Pick));
        // Right and then Left must return to Pick, which shows that Left still moves when it has
        // room.
        QTest::keyClick(&fixture.grid, Qt::Key_Right);
        QTest::keyClick(&fixture.grid, Qt::Key_Left);
        QCOMPARE(fixture.grid.Col(), int(Pick));
    }

    void wheelStepsOneRecordPerNotch() {
        GridFixture fixture;
        // One wheel notch is 120 in the angle delta. Here -240 makes two notches, from record 1 to
        // record 3, and the 120 sent afterwards goes back one to record 2.
        QWheelEvent towards(fixture.cellCentre(0, Code), fixture.grid.mapToGlobal(QPoint()),
                            QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
        QApplication::sendEvent(fixture.grid.viewport(), &towards);
        QCOMPARE(fixture.table->RecNo(), 3);
        QWheelEvent away(fixture.cellCentre(0, Code), fixture.grid.mapToGlobal(QPoint()), QPoint(),
                         QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fixture.grid.viewport(), &away);
        QCOMPARE(fixture.table->RecNo(), 2);
    }

    void frozenColumns() {
        GridFixture fixture;
        MemoryTable& table = *fixture.table;
        fixture.grid.setNFixedCols(2);
        // Opening the table applies nFixedCols: two data columns and the indicator column make 3.
        table.Close();
        table.CreateDataSet();
        QCOMPARE(fixture.grid.FixedCols(), 3);
        // Any state but browsing releases them, until the table is opened again.
        table.Edit();
        // A value of 1 is the indicator column alone, so no data column is frozen.
        QCOMPARE(fixture.grid.FixedCols(), 1);
        table.Post();
        QCOMPARE(fixture.grid.FixedCols(), 1);
        table.Close();
        table.CreateDataSet();
        QCOMPARE(fixture.grid.FixedCols(), 3);
        // Shift and a title click freeze up to that column; the same again releases.
        QHeaderView& titles = *fixture.grid.horizontalHeader();
        // The point lies in Secret's title, 5 pixels in from its left edge.
        const QPoint pairTitle(titles.sectionViewportPosition(Secret) + 5, 5);
        QTest::mouseClick(titles.viewport(), Qt::LeftButton, Qt::ShiftModifier, pairTitle);
        // Secret has index 3, so freezing up to it takes four data columns, and FixedCols is 5
        // with the indicator.
        QCOMPARE(fixture.grid.nFixedCols(), int(Secret) + 1);
        QCOMPARE(fixture.grid.FixedCols(), int(Secret) + 2);
        QTest::mouseClick(titles.viewport(), Qt::LeftButton, Qt::ShiftModifier, pairTitle);
        QCOMPARE(fixture.grid.FixedCols(), 1);
        // A plain title click freezes nothing; Shift and the right button release.
        QTest::mouseClick(titles.viewport(), Qt::LeftButton, {}, pairTitle);
        QCOMPARE(fixture.grid.FixedCols(), 1);
        // Code is frozen again here, so that the right button has something to release.
        fixture.grid.setNFixedCols(1);
        fixture.grid.setFixedCols(2);
        QTest::mouseClick(fixture.grid.viewport(), Qt::RightButton, Qt::ShiftModifier,
                          fixture.cellCentre(0, Secret));
        QCOMPARE(fixture.grid.FixedCols(), 1);
        // Releasing clears both counts, the data columns as well as the grid's total.
        QCOMPARE(fixture.grid.nFixedCols(), 0);
    }

    void frozenCellsMoveTheRecordWithoutTicking() {
        GridFixture fixture;
        fixture.grid.setNFixedCols(2);
        fixture.grid.setFixedCols(3);
        // The frozen columns are drawn by a separate view that is a child of the grid. The click
        // must go to that view's viewport, at a rectangle taken from that view.
        const auto* frozen = fixture.grid.findChild<GridFrozenColumns*>();
        QVERIFY(frozen != nullptr && frozen->isVisible());
        const QPoint tick = frozen->visualRect(frozen->model()->index(2, Pick)).center();
        QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, tick);
        QCOMPARE(fixture.table->RecNo(), 3);
        QCOMPARE(fixture.table->State(), TableState::Browse);
        QCOMPARE(fixture.table->Fields(Pick).AsString(), QStringLiteral("N"));
        // Code and Pick are frozen, so the current column must be Paid or beyond even though the
        // click was on Pick.
        QVERIFY(fixture.grid.Col() >= int(Paid));
    }

    void tooManyFrozenColumnsAreRefused() {
        GridFixture fixture;
        // The sample has eight columns, so 9 would freeze all of them along with the indicator and
        // leave nothing to scroll.
        fixture.grid.setFixedCols(9);
        QCOMPARE(fixture.grid.FixedCols(), 1);
        QCOMPARE(fixture.dialogs.shown().size(), 1u);
        QCOMPARE(fixture.dialogs.shown()[0].kind, RecordingDialogs::Kind::GeneralError);
    }

    void multiSelection() {
        GridFixture fixture;
        fixture.grid.setOptions(TGTIDBGrid::kDefaultOptions | dgMultiSelect);
        QHeaderView& indicator = *fixture.grid.verticalHeader();
        // Gives a point in the row indicator, 3 pixels below the top of the record's section.
        const auto rowAt = [&](int position) {
            return QPoint(4, indicator.sectionViewportPosition(position) + 3);
        };
        QTest::mouseClick(indicator.viewport(), Qt::LeftButton, {}, rowAt(0));
        // Ctrl adds to the selection, so positions 0 and 2 are selected and position 1 between
        // them is not.
        QTest::mouseClick(indicator.viewport(), Qt::LeftButton, Qt::ControlModifier, rowAt(2));
        QCOMPARE(fixture.grid.SelectedRows().size(), 2);
        QVERIFY(fixture.grid.isSelectedRow(0) && fixture.grid.isSelectedRow(2));
        // Shift walks from the selection's last row towards the click.
        QTest::mouseClick(indicator.viewport(), Qt::LeftButton, {}, rowAt(0));
        // The plain click before this one cut the selection back to position 0. Walking from there
        // to position 3 selects four records and leaves record 4 current.
        QTest::mouseClick(fixture.grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          fixture.cellCentre(3, Code));
        QCOMPARE(fixture.grid.SelectedRows().size(), 4);
        QCOMPARE(fixture.table->RecNo(), 4);
    }

    void titlesFromSecondTable() {
        GridFixture fixture;
        MemoryTable titles(QStringLiteral("cds_titles_"));
        titles.AddField(FieldDef::text(QStringLiteral("field"), 20));
        titles.AddField(FieldDef::text(QStringLiteral("title"), 20));
        titles.CreateDataSet();
        // The first name is in capitals while the field is "code", so the match must ignore case.
        for (const auto& [field, title] : {std::pair{"CODE", "代號"}, {"secret", "密碼"}}) {
            titles.Append();
            titles.Fields(0).SetValue(field);
            titles.Fields(1).SetValue(title);
            titles.Post();
        }
        fixture.grid.setNTitleDataS(&titles);
        QCOMPARE(fixture.grid.column(Code).TitleCaption, QStringLiteral("代號"));
        QCOMPARE(fixture.grid.column(Secret).TitleCaption, QStringLiteral("密碼"));
        // A field without a row in the title table keeps its own name as its title.
        QCOMPARE(fixture.grid.column(Pick).TitleCaption, QStringLiteral("pick"));
    }

    void enabledFollowsTheTableState() {
        GridFixture fixture;
        fixture.grid.setNCtrlEnabled(true);
        QVERIFY(fixture.grid.isEnabled());
        fixture.table->Edit();
        // With nCtrlEnabled on, the grid is disabled while the table is being edited and comes
        // back when Post returns it to browsing.
        QVERIFY(!fixture.grid.isEnabled());
        fixture.table->Post();
        QVERIFY(fixture.grid.isEnabled());
    }

    void wrappedTitlesMakeTheTitleRowTaller() {
        GridFixture fixture;
        const int oneLine = fixture.grid.horizontalHeader()->height();
        // This is a copy, so the new caption and width take effect through setColumn. The caption
        // has blanks to break at, and 40 pixels are too narrow for it on one line.
        TGTIDBGridColumn code = fixture.grid.column(Code);
        code.TitleCaption = QStringLiteral("住戶 代號 與 地址 說明");
        code.Width = 40;
        fixture.grid.setColumn(Code, code);
        // QTRY_VERIFY keeps running the event loop while it waits, since the header may take its
        // new height on a later turn.
        QTRY_VERIFY(fixture.grid.horizontalHeader()->height() >=
                    oneLine + fixture.grid.fontMetrics().height());
    }

    void aTableThatGoesFirstLeavesTheGridSafe() {
        RecordingDialogs dialogs;
        auto window = std::make_unique<QWidget>();
        auto table = sampleTable();
        // The window owns the grid as its parent, so window.reset() further down destroys the grid
        // too.
        auto* grid = new TGTIDBGrid(dialogs, window.get());
        grid->setDataSet(table.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The grid must notice by itself that the table has gone. Its DataSet() turns null, and
        // painting and key presses must still work with no table behind them.
        table.reset();
        QVERIFY(grid->DataSet() == nullptr);
        QVERIFY(!grid->grab().isNull());
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Space);
        // And a grid that goes first leaves the table's hooks harmless.
        auto second = sampleTable();
        grid->setDataSet(second.get());
        window.reset();
        // These calls change the table's state after the grid is destroyed, so a hook that still
        // pointed at the grid would use freed memory.
        second->Edit();
        second->Post();
        second->Close();
        QVERIFY(!second->Active());
    }

    void drawsWhatTheRulesSay() {
        GridFixture fixture;
        MemoryTable& table = *fixture.table;
        TGTIDBGrid& grid = fixture.grid;
        grid.setNPwdChar({QString(), QString(), QString(), QStringLiteral("*")});
        table.SetRecNo(2);
        grid.clearFocus();
        const QImage image = grid.viewport()->grab().toImage();
        // Position 1 is record 2, the current one. The colour is sampled 3 pixels in from the
        // bottom right corner, clear of the cell's edge lines and of the short text at the left.
        const QRect code = grid.visualRect(grid.model()->index(1, Code));
        // The current record's row is orange, others keep the grid's colour.
        QCOMPARE(pixel(image, code.bottomRight() - QPoint(3, 3)),
                 rgb(TGTIDBGrid::kDefaultActiveColor));
        const QRect other = grid.visualRect(grid.model()->index(2, Code));
        QCOMPARE(pixel(image, other.bottomRight() - QPoint(3, 3)), rgb(TGTIDBGrid::kDefaultColor));
        // Every data cell has a raised edge: light on top, dark at the bottom.
        QCOMPARE(pixel(image, other.topLeft() + QPoint(5, 0)),
                 rgb(grid.palette().color(QPalette::Light)));
        QCOMPARE(pixel(image, other.bottomLeft() + QPoint(5, 0)),
                 rgb(grid.palette().color(QPalette::Dark)));
        // The small y of the first record shows a ticked box, "N" an empty one.
        const auto tickArea = [&](int position) {
            const QRect cell = grid.visualRect(grid.model()->index(position, Pick));
            // The box is a square with sides of the font height less 3, centred across the cell
            // and set one pixel below the middle. With a font height of 15 and a cell of 60 by 20
            // at (0, 0), left is (0 + 59 + 1 - 12) / 2 = 24 and top is (0 + 19 + 1 + 2 - 12) / 2 =
            // 5. The + 1 is there because QRect::right() and bottom() name the last pixel inside.
            const int h = grid.fontMetrics().height();
            const int left = (cell.left() + cell.right() + 1 - (h - 3)) / 2 - 2 + 2;
            const int top = (cell.top() + cell.bottom() + 1 + 2 - (h - 3)) / 2 - 2 + 2;
            return QRect(left, top, h - 3, h - 3);
        };
        // Counts pure black alone, so blended or grey pixels do not add to it.
        const auto blackPixels = [&](const QRect& area) {
            int count = 0;
            for (int x = area.left(); x <= area.right(); ++x)
                for (int y = area.top(); y <= area.bottom(); ++y)
                    count += pixel(image, {x, y}) == rgb(Qt::black) ? 1 : 0;
            return count;
        };
        QVERIFY(blackPixels(tickArea(0)) >= 9);
        QCOMPARE(blackPixels(tickArea(2)), 0);
        // The masked cell looks exactly like a cell holding the stars.
        const QRect secret = grid.visualRect(grid.model()->index(2, Secret));
        // Kept from the first picture, where "pw3" in record 3 is drawn through the mask as three
        // stars.
        const QImage masked = image.copy(secret);
        // Without the mask, the value itself must now be "***" to give the same picture.
        grid.setNPwdChar({});
        table.SetRecNo(3);
        table.Edit();
        table.Fields(Secret).SetValue("***");
        table.Post();
        // Record 2 has to be current again, as in the first picture; otherwise record 3 would be
        // drawn in the active row's colour and the two images would differ.
        table.SetRecNo(2);
        QCOMPARE(grid.viewport()->grab().toImage().copy(secret), masked);
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates before it runs the tests.
QTEST_MAIN(GTIDBGridTest)
#include "GTIDBGridTest.moc"
