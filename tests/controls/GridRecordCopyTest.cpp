/*
 * Checks copying grid records and pasting them as new ones through the two actions of the grid's
 * popup menu. The first tests settle where those menu items appear: only on grids with the copy
 * menu switched on, after any items the screen already has. The others select records with
 * Ctrl-clicks, trigger copy and then paste, and read the appended records back from the table. The
 * table's own hooks take part: OnNewRecord gives each pasted record its id, and BeforePost can
 * refuse one and so stop the paste.
 */
#include "access/DoorAccessTab.h"
#include "controls/GTIDBGrid.h"
#include "otherfees/OtherFeeSheet.h"
#include "otherfees/OtherFeeTable.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/MemoryTable.h"
#include "support/RecordingDialogs.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <memory>

namespace {

// The values follow the order of the AddField calls in sampleTable, since Fields() is given them
// as positions.
enum SampleColumn { Id, Code, Note, Fee };

// Records whose id the table gives itself, as a screen's new-record hook would.
std::unique_ptr<MemoryTable> sampleTable() {
    auto table = std::make_unique<MemoryTable>(QStringLiteral("cds_copy_"));
    table->AddField(FieldDef(QStringLiteral("id"), FieldType::Int32));
    table->AddField(FieldDef::text(QStringLiteral("code"), 8));
    table->AddField(FieldDef::text(QStringLiteral("note"), 20));
    table->AddField(FieldDef(QStringLiteral("fee"), FieldType::Int32));
    table->CreateDataSet();
    // The hook keeps a plain pointer, which stays valid after the return because moving the
    // unique_ptr does not move the table itself.
    MemoryTable* self = table.get();
    // The count already includes the record being added, so the samples get ids 1 to 4 and the
    // first pasted record gets 5.
    table->OnNewRecord = [self](MemoryTable&) { self->Fields(Id).SetValue(self->RecordCount()); };
    for (int row = 1; row <= 4; ++row) {
        table->Append();
        table->Fields(Code).SetValue(QStringLiteral("C%1").arg(row));
        // The second record keeps an empty note, so copying it shows that an empty value arrives
        // empty: "5:C2::200".
        if (row != 2)
            table->Fields(Note).SetValue(QStringLiteral("備註 %1").arg(row));
        table->Fields(Fee).SetValue(row * 100);
        table->Post();
    }
    table->First();
    return table;
}

struct CopyFixture {
    CopyFixture() {
        grid.setObjectName(QStringLiteral("GTIDBGrid1"));
        // Multiple selection is added to the default options; the Ctrl-clicks in select() depend
        // on it.
        grid.setOptions(TGTIDBGrid::kDefaultOptions | dgMultiSelect);
        grid.setNCopyMenu(true);
        grid.setDataSet(table.get());
        grid.resize(600, 240);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    // Ctrl and a click on the indicator adds a record to the selection.
    void select(int position) {
        QHeaderView& indicator = *grid.verticalHeader();
        QTest::mouseClick(indicator.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          QPoint(4, indicator.sectionViewportPosition(position) + 3));
    }
    // "code:note:fee" of every record from a position on, with the id the record got.
    QStringList records(qsizetype from) const {
        QStringList shown;
        // Positions count from 0, so records(4) starts right after the four samples and returns
        // just what a paste has added.
        for (qsizetype position = from; position < table->RecordCount(); ++position) {
            QStringList values;
            for (int field = 0; field < table->FieldCount(); ++field)
                values << table->ValueAtPosition(position, field).toText();
            shown << values.join(QLatin1Char(':'));
        }
        return shown;
    }

    RecordingDialogs dialogs;
    std::unique_ptr<MemoryTable> table = sampleTable();
    // Declared last, so the grid is built after the dialogs and table it uses and destroyed before
    // them.
    TGTIDBGrid grid{dialogs};
};

} // namespace

class GridRecordCopyTest : public QObject {
    Q_OBJECT

private slots:
    void menuItemsOnlyWhereSwitchedOn_data() {
        QTest::addColumn<bool>("copyMenu");
        QTest::addColumn<bool>("screenMenu");
        QTest::addColumn<QStringList>("items");
        const QString copy = QStringLiteral("複製紀錄(&C)");
        const QString paste = QStringLiteral("貼上紀錄(&P)");
        QTest::newRow("a menu of the grid's own") << true << false << QStringList{copy, paste};
        QTest::newRow("after the screen's items")
            << true << true << QStringList{QStringLiteral("重新整理"), copy, paste};
        QTest::newRow("switched off") << false << false << QStringList{};
        QTest::newRow("switched off, the screen's menu alone")
            << false << true << QStringList{QStringLiteral("重新整理")};
    }
    void menuItemsOnlyWhereSwitchedOn() {
        QFETCH(bool, copyMenu);
        QFETCH(bool, screenMenu);
        QFETCH(QStringList, items);
        RecordingDialogs dialogs;
        auto table = sampleTable();
        TGTIDBGrid grid(dialogs);
        QMenu menu;
        // The screen's menu is in place before the copy menu is switched on and the grid is shown,
        // so the expected list can require the screen's item to come first.
        if (screenMenu) {
            menu.addAction(QStringLiteral("重新整理"));
            grid.setPopupMenu(&menu);
        }
        grid.setNCopyMenu(copyMenu);
        grid.setDataSet(table.get());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Shown again: the items are added once.
        grid.hide();
        grid.show();
        QStringList shown;
        // With both switches off there may be no menu at all, which must compare equal to an empty
        // list.
        if (grid.PopupMenu() != nullptr)
            for (const QAction* action : grid.PopupMenu()->actions())
                shown << action->text();
        QCOMPARE(shown, items);
        QCOMPARE(grid.copyRecordsAction() != nullptr, copyMenu);
    }

    // A pasted fee row would post and print an item twice; a pasted notice would be sent again.
    void theOtherFeeAndDoorNoticeGridsHaveNoCopyMenu() {
        RecordingDialogs dialogs;
        OtherFeeTable fees;
        OtherFeeSheet sheet(fees, dialogs);
        DoorAccessTab door(dialogs);
        sheet.show();
        door.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        // The grids are looked up by object name inside their forms, so renaming either one makes
        // the null check below fail.
        for (const TGTIDBGrid* grid : {sheet.findChild<TGTIDBGrid*>("GTIDBGrid2"),
                                       door.findChild<TGTIDBGrid*>("GTIDBGrid1")}) {
            QVERIFY(grid != nullptr);
            QVERIFY(!grid->nCopyMenu());
            QVERIFY(grid->copyRecordsAction() == nullptr);
            QVERIFY(grid->PopupMenu() == nullptr);
        }
    }

    void copyAndPaste_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("appended");
        QTest::addColumn<int>("afterCopy");
        // The new record's own id stays; every empty field takes the copied value.
        QTest::newRow("nothing selected: the current record")
            << QList<int>{} << 2 << QStringList{"5:C2::200"} << 2;
        // Selected in any order, pasted in the order the table shows them.
        QTest::newRow("three selected")
            << QList<int>{3, 0, 2} << 1
            << QStringList{"5:C1:備註 1:100", "6:C3:備註 3:300", "7:C4:備註 4:400"} << 4;
    }
    void copyAndPaste() {
        QFETCH(QList<int>, selected);
        QFETCH(int, current);
        QFETCH(QStringList, appended);
        QFETCH(int, afterCopy);
        CopyFixture fixture;
        for (const int position : selected)
            fixture.select(position);
        // The "current" column counts only when nothing is selected; the second data row's value
        // of 1 is ignored.
        if (selected.isEmpty())
            fixture.table->SetRecNo(current);
        QCOMPARE(fixture.grid.SelectedRows().size(), selected.size());
        fixture.grid.copyRecordsAction()->trigger();
        // Copying leaves the table on the last record copied. Positions 3, 0 and 2 are copied in
        // table order as 0, 2 and 3, and position 3 is record number 4.
        QCOMPARE(fixture.table->RecNo(), afterCopy);
        fixture.grid.pasteRecordsAction()->trigger();
        QCOMPARE(fixture.table->RecordCount(), 4 + appended.size());
        QCOMPARE(fixture.records(4), appended);
        // Browse shows that the last pasted record was posted too and is not left open for
        // editing.
        QCOMPARE(fixture.table->State(), TableState::Browse);
        QVERIFY(fixture.dialogs.shown().empty());
    }

    // With nothing copied yet, paste must report exactly one error through the dialogs and leave
    // the four records as they were.
    void pasteBeforeAnyCopyIsAnError() {
        CopyFixture fixture;
        fixture.grid.pasteRecordsAction()->trigger();
        QCOMPARE(fixture.table->RecordCount(), 4);
        QCOMPARE(fixture.dialogs.shown().size(), 1u);
        QCOMPARE(fixture.dialogs.shown()[0].kind, RecordingDialogs::Kind::GeneralError);
    }

    void aRefusedRecordStopsThePasteAndKeepsTheEarlierOnes() {
        CopyFixture fixture;
        for (const int position : {0, 1, 2})
            fixture.select(position);
        fixture.grid.copyRecordsAction()->trigger();
        // Set only after the samples have been posted, because the hook would refuse the sample C2
        // as well. During the paste C1 passes, C2 throws, and the grid shows the exception's text
        // in a dialog.
        fixture.table->BeforePost = [](MemoryTable& table) {
            if (table.Fields(Code).AsString() == QLatin1String("C2"))
                throw DataSetError(QStringLiteral("代號 C2 不能重複"));
        };
        fixture.grid.pasteRecordsAction()->trigger();
        QVERIFY(fixture.dialogs.lastText().contains(QStringLiteral("代號 C2 不能重複")));
        // The first copy is stored; the refused one waits unstored; the third never came.
        QCOMPARE(fixture.table->ChangeCount(), 4 + 1);
        QCOMPARE(fixture.table->State(), TableState::Insert);
        QCOMPARE(fixture.records(4).first(), QStringLiteral("5:C1:備註 1:100"));
        // Cancelling drops the waiting C2, which leaves the four samples and the pasted C1.
        fixture.table->Cancel();
        QCOMPARE(fixture.table->RecordCount(), 5);
    }
};

QTEST_MAIN(GridRecordCopyTest)
#include "GridRecordCopyTest.moc"
