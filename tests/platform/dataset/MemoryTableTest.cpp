/*
 * Pins down how an in-memory table with one current record behaves when it is edited, ordered,
 * walked, bookmarked, silenced and shown through an item model. Each test builds its own table:
 * fields are added first, CreateDataSet opens it, and records then go in through Append, SetValue
 * and Post. Fields read and write the current record, so many tests check the position along with
 * the values. A refusal is a DataSetError, thrown by the table or by a hook, and the tests of
 * refused edits then check that the stored value is still there.
 */
#include "platform/dataset/MemoryTable.h"

#include "platform/dataset/DataSetError.h"
#include "platform/dataset/TableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// A small list of other-fee items: id, name (Big5 width 20), fee, tick.
void defineItems(MemoryTable& table) {
    // The order of these calls gives the field numbers that tests use directly: id 0, item 1, fee
    // 2, as_Sel 3. Adding a field in between would shift the numbers in the hook log and in the
    // model's columns.
    table.AddField(FieldDef(QStringLiteral("id"), FieldType::Int32));
    table.AddField(FieldDef::text(QStringLiteral("item"), 20, TextWidthUnit::Big5Bytes,
                                  QStringLiteral("項目")));
    table.AddField(FieldDef(QStringLiteral("fee"), FieldType::Int32, QStringLiteral("金額")));
    table.AddField(FieldDef::text(QStringLiteral("as_Sel"), 1));
    table.CreateDataSet();
}

// Leaves the new record current and the table browsing, so a caller can go on with Edit at once.
// Each call adds one to ChangeCount. as_Sel is not set and stays empty unless a hook fills it.
void addItem(MemoryTable& table, int id, const QString& item, int fee) {
    table.Append();
    table.FieldByName(QStringLiteral("id")).SetValue(id);
    table.FieldByName(QStringLiteral("item")).SetValue(item);
    table.FieldByName(QStringLiteral("fee")).SetValue(fee);
    table.Post();
}

// The item names from the first record to the last, walked the way the screens walk.
QStringList itemsInOrder(MemoryTable& table) {
    QStringList items;
    // On an empty table Eof holds from the start, so the loop body never runs. The walk moves the
    // current record, so checks of the position have to come before a call of this helper.
    for (table.First(); !table.Eof(); table.Next())
        items.append(table.FieldByName(QStringLiteral("item")).AsString());
    return items;
}

QString stateName(const MemoryTable& table) {
    switch (table.State()) {
    case TableState::Inactive:
        return QStringLiteral("Inactive");
    case TableState::Browse:
        return QStringLiteral("Browse");
    case TableState::Edit:
        return QStringLiteral("Edit");
    case TableState::Insert:
        return QStringLiteral("Insert");
    }
    // Reached only by a value outside the four states. Without a default label a compiler can warn
    // when a state is added and not handled here.
    return {};
}

} // namespace

// Qt Test runs the slots in the order they are declared, and runs a slot once for each row of the
// _data slot with the same name. No table is kept between rows, so each row starts from an empty
// one.
class MemoryTableTest : public QObject {
    Q_OBJECT

private slots:
    void hooksRunInOrderOnAppendAndPost() {
        MemoryTable table;
        defineItems(table);
        QStringList log;
        // SetValue in this hook runs the field hooks and the record signal like any other write.
        // That is why the log shows the as_Sel entries between "new:Insert" and the first
        // "dataSet".
        table.OnNewRecord = [&](MemoryTable& t) {
            log << "new:" + stateName(t);
            t.FieldByName(QStringLiteral("as_Sel")).SetValue("N");
        };
        for (int field = 0; field < table.FieldCount(); ++field) {
            // This must be a reference: the hooks have to land in the table's own definition, not
            // in a copy.
            FieldDef& def = table.FieldDefAt(field);
            def.OnValidate = [&](Field& f, const FieldValue& newValue) {
                // While OnValidate runs the field still holds its old value and the new one comes
                // as the argument, so an empty fee set to 300 logs "validate:fee:>300". OnChange
                // runs afterwards and reads the new value from the field.
                log << "validate:" + f.FieldName() + ":" + f.AsString() + ">" + newValue.toText();
            };
            def.OnChange = [&](Field& f) { log << "change:" + f.FieldName() + ":" + f.AsString(); };
        }
        table.BeforePost = [&](MemoryTable& t) {
            log << "beforePost:" + stateName(t) + ":" + t.FieldByName("fee").AsString();
        };
        connect(&table, &MemoryTable::editingChanged, this, [&] { log << "editing"; });
        connect(&table, &MemoryTable::dataSetChanged, this, [&] { log << "dataSet"; });
        connect(&table, &MemoryTable::recordChanged, this,
                [&](int field) { log << "record:" + QString::number(field); });

        table.Append();
        QVERIFY(!table.Modified()); // defaults of the new record are not the clerk's changes
        table.FieldByName(QStringLiteral("fee")).SetValue(300);
        table.Post();

        // One log takes hooks and signals together, so this list fixes their order among each
        // other and not only their number. BeforePost still sees the Insert state and the entered
        // 300; the notices that editing has ended and the data has changed follow only after it
        // has let the record through.
        const QStringList expected{"editing",
                                   "new:Insert",
                                   "validate:as_Sel:>N",
                                   "change:as_Sel:N",
                                   "record:3",
                                   "dataSet",
                                   "validate:fee:>300",
                                   "change:fee:300",
                                   "record:2",
                                   "beforePost:Insert:300",
                                   "editing",
                                   "dataSet"};
        QCOMPARE(log, expected);
        QCOMPARE(table.State(), TableState::Browse);
        QCOMPARE(table.RecordCount(), 1);
        // Two fields were written, but one posted record counts as one change.
        QCOMPARE(table.ChangeCount(), 1);
    }

    void cancelRestores_data() {
        QTest::addColumn<bool>("inserting");
        QTest::newRow("edit") << false;
        QTest::newRow("insert") << true;
    }
    void cancelRestores() {
        QFETCH(bool, inserting);
        MemoryTable table;
        defineItems(table);
        addItem(table, 1, QStringLiteral("車位清潔費"), 300);
        addItem(table, 2, QStringLiteral("磁扣"), 150);
        // Starts on the first of two records, so that the check of RecNo shows Cancel returning to
        // where the edit began and not to the last record.
        table.First();
        if (inserting)
            table.Insert();
        else
            table.Edit();
        table.FieldByName(QStringLiteral("item")).SetValue("改過");
        // For the edit row this empties a stored 300, so Cancel has to bring back a value that was
        // cleared as well as a text that was replaced.
        table.FieldByName(QStringLiteral("fee")).Clear();
        table.Cancel();

        QCOMPARE(table.State(), TableState::Browse);
        QCOMPARE(table.RecordCount(), 2);
        // For the insert row the new record is gone and the one that was current before Insert is
        // current again.
        QCOMPARE(table.RecNo(), 1);
        QCOMPARE(table.FieldByName(QStringLiteral("item")).AsString(),
                 QStringLiteral("車位清潔費"));
        QCOMPARE(table.FieldByName(QStringLiteral("fee")).AsInteger(), 300);
        QCOMPARE(itemsInOrder(table), (QStringList{"車位清潔費", "磁扣"}));
        // Both changes come from the two addItem calls; a cancelled edit or insert adds none.
        QCOMPARE(table.ChangeCount(), 2);
    }

    void refusingBeforePostKeepsTheStoredRecord() {
        MemoryTable table;
        defineItems(table);
        addItem(table, 1, QStringLiteral("磁扣"), 150);
        // Set only after addItem, because the hook would refuse that Post as well.
        table.BeforePost = [](MemoryTable&) { throw DataSetError(QStringLiteral("金額不可改")); };
        table.Edit();
        table.FieldByName(QStringLiteral("fee")).SetValue(999);
        QVERIFY_THROWS_EXCEPTION(DataSetError, table.Post());
        // The exception leaves Post with the edit still open, so the entry can be corrected or
        // dropped with Cancel. ChangeCount stays at the 1 from addItem.
        QCOMPARE(table.State(), TableState::Edit);
        QCOMPARE(table.ChangeCount(), 1);
        table.Cancel();
        QCOMPARE(table.FieldByName(QStringLiteral("fee")).AsInteger(), 150);

        table.Append();
        table.FieldByName(QStringLiteral("id")).SetValue(2);
        QVERIFY_THROWS_EXCEPTION(DataSetError, table.Post());
        // A refused new record likewise stays open in the Insert state and is not stored; Cancel
        // then leaves the single earlier record.
        QCOMPARE(table.State(), TableState::Insert);
        table.Cancel();
        QCOMPARE(table.RecordCount(), 1);
        QCOMPARE(table.ChangeCount(), 1);
    }

    void refusingBeforeDeleteKeepsTheRecord() {
        MemoryTable table;
        defineItems(table);
        addItem(table, 1, QStringLiteral("磁扣"), 150);
        addItem(table, 2, QStringLiteral("遙控器"), 500);
        table.First();
        int asked = 0;
        table.BeforeDelete = [&](MemoryTable& t) {
            ++asked;
            // The hook runs while the record to be deleted is still current, so it can read the
            // fields to decide. A failing QCOMPARE returns from the hook only, not from the test.
            QCOMPARE(t.FieldByName(QStringLiteral("id")).AsInteger(), 1);
            throw DataSetError(QStringLiteral("不可刪除"));
        };
        QSignalSpy changes(&table, &MemoryTable::dataSetChanged);
        QVERIFY_THROWS_EXCEPTION(DataSetError, table.Delete());
        QCOMPARE(asked, 1);
        // A refused Delete must stay silent: a notice here would make views reload for nothing.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(table.RecordCount(), 2);
        QCOMPARE(table.RecNo(), 1);
        QCOMPARE(table.ChangeCount(), 2);

        table.BeforeDelete = nullptr;
        // With the hook taken away the same call goes through and is counted as the third change,
        // after the two added records.
        table.Delete();
        QCOMPARE(itemsInOrder(table), QStringList{"遙控器"});
        QCOMPARE(table.ChangeCount(), 3);
    }

    void locates_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<int>("expectedRecNo"); // 0: not found, the current record stays
        QTest::newRow("ignoring case") << "item"
                                       << "Card" << true << 2;
        // The table holds "card" and "CARD"; neither equals "Card" when case counts, so nothing is
        // found.
        QTest::newRow("case counts") << "item"
                                     << "Card" << false << 0;
        QTest::newRow("exact") << "item"
                               << "card" << false << 2;
        // Records 2 and 4 both have the fee 150. The search gives the one that comes first in the
        // table, although it starts with record 4 current.
        QTest::newRow("first of equal values") << "fee"
                                               << "150" << false << 2;
        QTest::newRow("number field, text key") << "fee"
                                                << "500" << false << 3;
        // A key that cannot be turned into the field's type means "not found"; it does not throw
        // as SetValue would.
        QTest::newRow("key the field cannot hold") << "fee"
                                                   << "abc" << false << 0;
        QTest::newRow("field name ignores case") << "ITEM"
                                                 << "Remote" << true << 3;
    }
    void locates() {
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(bool, ignoreCase);
        QFETCH(int, expectedRecNo);
        MemoryTable table;
        defineItems(table);
        addItem(table, 1, QStringLiteral("Parking"), 300);
        addItem(table, 2, QStringLiteral("card"), 150);
        addItem(table, 3, QStringLiteral("remote"), 500);
        addItem(table, 4, QStringLiteral("CARD"), 150);
        // Record 4 is current before the search, so a failed Locate is seen by RecNo still being
        // 4, and a found record needs a real move, since no row expects 4.
        table.Last();
        QSignalSpy moves(&table, &MemoryTable::recordMoved);
        const bool found =
            table.Locate(field, key, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
        QCOMPARE(found, expectedRecNo != 0);
        QCOMPARE(table.RecNo(), expectedRecNo != 0 ? expectedRecNo : 4);
        // A successful search gives a single notice however many records it passed, and a failed
        // one gives none.
        QCOMPARE(moves.count(), found ? 1 : 0);
    }

    void ordersByIndex_data() {
        QTest::addColumn<QString>("indexName");
        QTest::addColumn<QString>("indexFieldNames");
        QTest::addColumn<QStringList>("expected");
        const QStringList natural{"A", "B", "C", "D", "E"};
        QTest::newRow("ascending, equal keys in natural order")
            << "fee"
            << "" << QStringList{"B", "D", "A", "E", "C"};
        // Descending turns round the keys but not the ties: C has 500, A and E have 300, B and D
        // have 100. Simply reversing the ascending list would wrongly give C, E, A, D, B.
        QTest::newRow("descending, equal keys in natural order")
            << "feeD"
            << "" << QStringList{"C", "A", "E", "B", "D"};
        QTest::newRow("field names") << ""
                                     << "fee;item" << QStringList{"B", "D", "A", "E", "C"};
        // The fee still ascends and only the names within one fee descend: D before B at 100, E
        // before A at 300, then C.
        QTest::newRow("two fields, second descending")
            << "feeItemD"
            << "" << QStringList{"D", "B", "E", "A", "C"};
        QTest::newRow("back to natural") << ""
                                         << "" << natural;
    }
    void ordersByIndex() {
        QFETCH(QString, indexName);
        QFETCH(QString, indexFieldNames);
        QFETCH(QStringList, expected);
        MemoryTable table;
        defineItems(table);
        table.GetIndexDefs().Add("fee", "fee");
        // The third argument names the fields that sort descending. Here it is the only key; in
        // the next index it is item alone, so fee keeps ascending.
        table.GetIndexDefs().Add("feeD", "fee", "fee");
        table.GetIndexDefs().Add("feeItemD", "fee;item", "item");
        const QList<std::pair<QString, int>> rows{
            {"A", 300}, {"B", 100}, {"C", 500}, {"D", 100}, {"E", 300}};
        for (const auto& [item, fee] : rows)
            addItem(table, fee, item, fee);
        table.SetIndexName(QStringLiteral("feeD")); // start elsewhere, so switching back counts
        table.Locate(QStringLiteral("item"), "E");

        // With both names empty this branch sets empty field names, which takes the table back to
        // the order in which the records were added.
        if (indexName.isEmpty())
            table.SetIndexFieldNames(indexFieldNames);
        else
            table.SetIndexName(indexName);

        // Reordering keeps the record found before as the current one, whatever its new position.
        // This has to be checked before itemsInOrder walks away from it.
        QCOMPARE(table.FieldByName(QStringLiteral("item")).AsString(), QStringLiteral("E"));
        QCOMPARE(itemsInOrder(table), expected);
        // Setting field names also clears the index name: the table was on feeD before, and the
        // rows with field names expect an empty name here.
        QCOMPARE(table.IndexName(), indexName);
        QCOMPARE(table.IndexFieldNames(), indexFieldNames);
    }

    void postedRecordMovesToItsPlaceInTheIndex() {
        MemoryTable table;
        defineItems(table);
        table.SetIndexFieldNames(QStringLiteral("fee"));
        addItem(table, 1, QStringLiteral("A"), 300);
        addItem(table, 2, QStringLiteral("B"), 100);
        addItem(table, 3, QStringLiteral("C"), 200);
        QCOMPARE(itemsInOrder(table), (QStringList{"B", "C", "A"}));
        table.First();
        table.Edit();
        table.FieldByName(QStringLiteral("fee")).SetValue(900);
        table.Post();
        // B goes from 100 to 900 and so from first place to last, behind C with 200 and A with
        // 300. The current record goes along with it.
        QCOMPARE(table.RecNo(), 3);
        QCOMPARE(table.FieldByName(QStringLiteral("item")).AsString(), QStringLiteral("B"));
        QCOMPARE(itemsInOrder(table), (QStringList{"C", "A", "B"}));
        QCOMPARE(table.CurrentIndexFields(), QStringList{"fee"});
        // An index name that was never defined is refused and does not quietly fall back to
        // another order.
        QVERIFY_THROWS_EXCEPTION(DataSetError, table.SetIndexName(QStringLiteral("nothing")));
    }

    void emptyValuesSortFirst_data() {
        QTest::addColumn<QString>("indexName");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("ascending: the empty fee first") << "fee" << QStringList{"N", "B", "A"};
        QTest::newRow("descending: the empty fee last") << "feeD" << QStringList{"A", "B", "N"};
        // N and the record without a name both lack a fee, so the second key decides, and there
        // too the empty value comes before "N".
        QTest::newRow("empty names break the tie first")
            << "feeItem" << QStringList{"", "N", "B", "A"};
    }
    void emptyValuesSortFirst() {
        QFETCH(QString, indexName);
        QFETCH(QStringList, expected);
        MemoryTable table;
        defineItems(table);
        table.GetIndexDefs().Add("fee", "fee");
        table.GetIndexDefs().Add("feeD", "fee", "fee");
        table.GetIndexDefs().Add("feeItem", "fee;item");
        addItem(table, 1, QStringLiteral("A"), 300);
        // The fee is never set for this record, so it is empty and not 0.
        table.Append();
        table.FieldByName(QStringLiteral("item")).SetValue("N");
        table.Post();
        addItem(table, 3, QStringLiteral("B"), 100);
        // The nameless record is added for this index only; in the other two rows it would be a
        // fourth entry in lists that expect three.
        if (indexName == QLatin1String("feeItem")) {
            table.Append();
            table.FieldByName(QStringLiteral("id")).SetValue(4);
            table.Post();
        }
        table.SetIndexName(indexName);
        QCOMPARE(itemsInOrder(table), expected);
    }

    void afterScrollFollowsEveryMoveAlsoWithControlsOff() {
        MemoryTable table;
        defineItems(table);
        addItem(table, 1, QStringLiteral("A"), 1);
        addItem(table, 2, QStringLiteral("B"), 2);
        addItem(table, 3, QStringLiteral("C"), 3);
        QStringList seen;
        // Set after the records are added, so that the list starts empty and holds only the moves
        // made below.
        table.AfterScroll = [&seen](MemoryTable& moved) {
            seen << moved.FieldByName(QStringLiteral("item")).AsString();
        };
        table.First();
        table.Next();
        // Switching the controls off silences the signals to views but not this hook: the step to
        // C has to appear in the list although it happens in between.
        table.DisableControls();
        table.Next();
        table.EnableControls();
        table.Locate(QStringLiteral("item"), "A");
        // Storing a change moves nowhere.
        table.Edit();
        table.FieldByName(QStringLiteral("fee")).SetValue(5);
        table.Post();
        QCOMPARE(seen, (QStringList{"A", "B", "C", "A"}));
    }

    void walkSetsBofAndEof() {
        MemoryTable table;
        defineItems(table);
        // An empty table is at its beginning and its end at once, so a walk in either direction
        // stops before its first step.
        QVERIFY(table.Bof() && table.Eof());
        addItem(table, 1, QStringLiteral("A"), 1);
        addItem(table, 2, QStringLiteral("B"), 2);
        table.First();
        QVERIFY(table.Bof() && !table.Eof());
        table.Next();
        QVERIFY(!table.Bof() && !table.Eof()); // on the last record, not past it
        // Stepping on from the last record sets Eof but keeps record 2 current; there is no
        // position behind the last record.
        table.Next();
        QVERIFY(table.Eof());
        QCOMPARE(table.RecNo(), 2);
        // Going back clears Eof at once, while Bof is set only by the second Prior, which leaves
        // record 1 current.
        table.Prior();
        QVERIFY(!table.Bof() && !table.Eof());
        table.Prior();
        QVERIFY(table.Bof());
        QCOMPARE(table.RecNo(), 1);
    }

    void bookmarksFollowTheirRecord() {
        MemoryTable table;
        defineItems(table);
        addItem(table, 1, QStringLiteral("A"), 300);
        addItem(table, 2, QStringLiteral("B"), 100);
        table.First();
        const Bookmark first = table.GetBookmark();
        // Sorting by fee puts B with 100 before A with 300, so A goes from position 1 to 2. The
        // bookmark has to lead to A and not to whatever now stands at position 1.
        table.SetIndexFieldNames(QStringLiteral("fee"));
        table.First();
        QCOMPARE(table.FieldByName(QStringLiteral("item")).AsString(), QStringLiteral("B"));
        table.GotoBookmark(first);
        QCOMPARE(table.FieldByName(QStringLiteral("item")).AsString(), QStringLiteral("A"));
        QCOMPARE(table.RecNo(), 2);
        table.Delete();
        QVERIFY(!table.BookmarkValid(first));
        // The bookmark of a deleted record throws, so a caller cannot land on a neighbour without
        // noticing. BookmarkValid is the way to ask first.
        QVERIFY_THROWS_EXCEPTION(DataSetError, table.GotoBookmark(first));
    }

    void disabledControlsHearNothingUntilEnabled_data() {
        QTest::addColumn<bool>("endEditing");
        QTest::addColumn<int>("editingNotices");
        QTest::newRow("ends browsing") << false << 0;
        QTest::newRow("ends editing") << true << 1;
    }
    void disabledControlsHearNothingUntilEnabled() {
        QFETCH(bool, endEditing);
        QFETCH(int, editingNotices);
        MemoryTable table;
        defineItems(table);
        // The spies are made after the table is opened, so signals from opening it are not
        // counted.
        QSignalSpy dataSet(&table, &MemoryTable::dataSetChanged);
        QSignalSpy editing(&table, &MemoryTable::editingChanged);
        QSignalSpy moved(&table, &MemoryTable::recordMoved);
        QSignalSpy record(&table, &MemoryTable::recordChanged);
        table.DisableControls();
        // The calls nest: two calls to switch off need two to switch on, and the first
        // EnableControls below must still let nothing through.
        table.DisableControls();
        for (int id = 1; id <= 3; ++id)
            addItem(table, id, QStringLiteral("項目%1").arg(id), id * 100);
        // Called for its moves alone; the list it returns is not needed.
        itemsInOrder(table);
        table.SetIndexFieldNames(QStringLiteral("item"));
        // Each addItem also started and ended an edit, but that is over by the time the controls
        // come back. Only an edit that is still open at the end is worth a notice, so this alone
        // decides between 0 and 1.
        if (endEditing)
            table.Edit();
        table.EnableControls();
        const auto heard = dataSet.count() + editing.count() + moved.count() + record.count();
        QCOMPARE(heard, 0);
        table.EnableControls();
        // Three new records, a whole walk and a new order come out as one dataSetChanged, with no
        // single moves or field changes made up for afterwards.
        QCOMPARE(dataSet.count(), 1);
        QCOMPARE(editing.count(), editingNotices);
        QCOMPARE(moved.count() + record.count(), 0);
        table.EnableControls(); // one too many does no harm
        QCOMPARE(dataSet.count(), 1);
    }

    void cutsTextToItsWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("inBytes");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        // A Chinese character takes two bytes in Big5: two need 4 and a third would need 6, so
        // with a width of 5 the last byte stays unused and no half character is kept.
        QTest::newRow("odd byte boundary inside a character") << 5 << true << "管理費"
                                                              << "管理";
        // 1 + 2 + 1 bytes fill the width of 4 exactly, so the next character is dropped whole.
        QTest::newRow("mixed, cut after a character") << 4 << true << "1棟2樓"
                                                      << "1棟2";
        QTest::newRow("mixed, odd boundary") << 3 << true << "A棟3樓"
                                             << "A棟";
        QTest::newRow("fits exactly") << 6 << true << "管理費"
                                      << "管理費";
        // The same kind of text measured in characters: three of the four are kept, although they
        // would take 6 bytes in Big5.
        QTest::newRow("characters") << 3 << false << "管理費用"
                                    << "管理費";
        QTest::newRow("no limit") << 0 << true << "繳款人／承租人："
                                  << "繳款人／承租人：";
    }
    void cutsTextToItsWidth() {
        QFETCH(int, width);
        QFETCH(bool, inBytes);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        MemoryTable table;
        table.AddField(
            FieldDef::text(QStringLiteral("LiveName"), width,
                           inBytes ? TextWidthUnit::Big5Bytes : TextWidthUnit::Characters));
        table.CreateDataSet();
        table.Append();
        table.Fields(0).SetValue(value);
        // The text is cut as soon as it is set, before any Post, and without an exception, unlike
        // a number that does not fit.
        QCOMPARE(table.Fields(0).AsString(), stored);
    }

    // Reads of a field's own kind take the quick path, of another kind the general conversion;
    // an empty record reads as 0 and false either way, also once it held a value.
    void readsAFieldAsEachKind_data() {
        QTest::addColumn<FieldType>("type");
        QTest::addColumn<QVariant>("value"); // invalid: the record is emptied again
        QTest::addColumn<qint64>("asInteger");
        QTest::addColumn<double>("asFloat");
        QTest::addColumn<bool>("asBoolean");
        QTest::newRow("whole number")
            << FieldType::Int32 << QVariant(7) << qint64(7) << 7.0 << true;
        QTest::newRow("emptied whole number")
            << FieldType::Int32 << QVariant() << qint64(0) << 0.0 << false;
        // 2.5 lies halfway and goes to the even neighbour 2; rounding halves up would give 3.
        QTest::newRow("real, halves to even")
            << FieldType::Float << QVariant(2.5) << qint64(2) << 2.5 << true;
        QTest::newRow("emptied real")
            << FieldType::Float << QVariant() << qint64(0) << 0.0 << false;
        QTest::newRow("flag") << FieldType::Boolean << QVariant(true) << qint64(1) << 1.0 << true;
        QTest::newRow("emptied flag")
            << FieldType::Boolean << QVariant() << qint64(0) << 0.0 << false;
        QTest::newRow("unsigned") << FieldType::UInt64 << QVariant(5) << qint64(5) << 5.0 << true;
        QTest::newRow("emptied unsigned")
            << FieldType::UInt64 << QVariant() << qint64(0) << 0.0 << false;
        // The blanks around the text are ignored when it is read as a number or a flag.
        QTest::newRow("text") << FieldType::Text << QVariant(" 1 ") << qint64(1) << 1.0 << true;
        QTest::newRow("emptied text") << FieldType::Text << QVariant() << qint64(0) << 0.0 << false;
    }
    void readsAFieldAsEachKind() {
        QFETCH(FieldType, type);
        QFETCH(QVariant, value);
        QFETCH(qint64, asInteger);
        QFETCH(double, asFloat);
        QFETCH(bool, asBoolean);
        MemoryTable table;
        table.AddField(FieldDef(QStringLiteral("kind"), type));
        table.CreateDataSet();
        table.Append();
        // This field object is kept across Post and First and still reads the table's current
        // record afterwards.
        Field field = table.Fields(0);
        // Gives each row a value first, so that the rows with an invalid QVariant really empty a
        // field that was filled.
        field.SetValue(1);
        field.SetValue(FieldValue::fromVariant(value));
        table.Post();
        table.First();
        QCOMPARE(field.IsNull(), !value.isValid());
        QCOMPARE(field.AsInteger(), asInteger);
        QCOMPARE(field.AsFloat(), asFloat);
        QCOMPARE(field.AsBoolean(), asBoolean);
    }

    void refusesValuesThatDoNotFit_data() {
        QTest::addColumn<FieldType>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("messagePart"); // empty: the value fits
        QTest::addColumn<QString>("storedText");
        QTest::newRow("byte above 255") << FieldType::UInt8 << QVariant("300") << "300"
                                        << "";
        QTest::newRow("unsigned below 0") << FieldType::UInt16 << QVariant(-1) << "-1"
                                          << "";
        QTest::newRow("16 bits") << FieldType::Int16 << QVariant(70000) << "70000"
                                 << "";
        QTest::newRow("letters") << FieldType::Int32 << QVariant("12a") << "12a"
                                 << "";
        // An integer field refuses a fraction when it is set, although reading a real field as an
        // integer rounds it.
        QTest::newRow("fraction") << FieldType::Int32 << QVariant(2.5) << "2.5"
                                  << "";
        // The text "7.0" is refused while the real number 7.0 is taken in a row below: text must
        // be written as a whole number, whereas a real only has to have a whole value.
        QTest::newRow("real as text") << FieldType::Int32 << QVariant("7.0") << "7.0"
                                      << "";
        QTest::newRow("not a number") << FieldType::Float << QVariant("1,5") << "1,5"
                                      << "";
        QTest::newRow("not a flag") << FieldType::Boolean << QVariant("maybe") << "maybe"
                                    << "";
        QTest::newRow("not a date") << FieldType::DateTime << QVariant("2024/13/45") << "2024/13/45"
                                    << "";
        QTest::newRow("lowest 8 bits") << FieldType::Int8 << QVariant(-128) << ""
                                       << "-128";
        // This is 2^64 - 1, beyond the range of a signed 64-bit number, so it would not survive a
        // conversion by way of qint64.
        QTest::newRow("highest unsigned 64")
            << FieldType::UInt64 << QVariant(quint64(18446744073709551615ULL)) << ""
            << "18446744073709551615";
        QTest::newRow("blanks around a number") << FieldType::Int32 << QVariant(" 42 ") << ""
                                                << "42";
        QTest::newRow("whole real") << FieldType::Int64 << QVariant(7.0) << ""
                                    << "7";
        QTest::newRow("real text") << FieldType::Float << QVariant("0.9167") << ""
                                   << "0.9167";
        // The date is entered with dashes and read back with slashes: the text shown is made from
        // the stored value and is not the entry itself.
        QTest::newRow("date text") << FieldType::DateTime << QVariant("2024-05-01 08:30:00") << ""
                                   << "2024/05/01 08:30:00";
        QTest::newRow("empty text is null") << FieldType::Int32 << QVariant("") << ""
                                            << "";
    }
    void refusesValuesThatDoNotFit() {
        QFETCH(FieldType, type);
        QFETCH(QVariant, value);
        QFETCH(QString, messagePart);
        QFETCH(QString, storedText);
        MemoryTable table;
        table.AddField(FieldDef(QStringLiteral("VoiceKind"), type));
        table.CreateDataSet();
        table.Append();
        if (messagePart.isEmpty()) {
            table.Fields(0).SetValue(FieldValue::fromVariant(value));
            QCOMPARE(table.Fields(0).AsString(), storedText);
            return;
        }
        // A first value is stored so that the check at the end can tell "kept the old value" from
        // "became empty". A date field cannot take "1", so it gets a date.
        const QString before = type == FieldType::DateTime ? "2024/01/02" : "1";
        table.Fields(0).SetValue(before);
        try {
            table.Fields(0).SetValue(FieldValue::fromVariant(value));
            QFAIL("the value was taken");
        } catch (const DataSetError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("VoiceKind")),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(messagePart), qPrintable(error.message()));
        }
        // The flag was set from "1" but reads back as "True", so it cannot be compared with the
        // text that was entered.
        QCOMPARE(table.Fields(0).AsString(), type == FieldType::Boolean ? "True" : before);
    }

    void textHooksShowAndReadEntries() {
        MemoryTable table;
        table.AddField(FieldDef(QStringLiteral("種類"), FieldType::Int32));
        FieldDef& kind = table.FieldDefAt(0);
        // Works on display only: a value without a text of its own, such as 3, is shown as empty
        // but stays stored.
        kind.OnGetText = [](const Field& field) {
            switch (field.AsInteger()) {
            case 1:
                return QStringLiteral("1 管理費");
            case 2:
                return QStringLiteral("2 總金額");
            default:
                return QString();
            }
        };
        // Turns the shown text back into the number by its first character, so "2 總金額" becomes 2.
        // It ends in SetValue, so the field's own checks still apply to the result.
        kind.OnSetText = [](Field& field, const QString& text) {
            if (text.isEmpty() || !text.front().isDigit())
                throw DataSetError(QStringLiteral("「%1」不是有效的整數").arg(text));
            field.SetValue(text.left(1).toInt());
        };
        table.CreateDataSet();
        TableModel model(table);
        table.Append();
        table.Fields(0).SetText(QStringLiteral("2 總金額"));
        table.Post();
        QCOMPARE(table.Fields(0).AsInteger(), 2);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("2 總金額"));

        QSignalSpy refused(&model, &TableModel::valueRefused);
        // The hook throws for text without a leading digit. The model must catch that and answer
        // with false and one valueRefused signal, because a view that calls setData does not
        // expect an exception.
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("總金額")));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(table.Fields(0).AsInteger(), 2);
        // The table is only browsing at this point, so setData has to start the edit by itself.
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("3 其他")));
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString());
        // The edit role gives the stored number where the display role gives the hook's text,
        // which is empty for 3.
        QCOMPARE(model.data(model.index(0, 0), Qt::EditRole).toInt(), 3);
    }

    void modelFollowsTheTable() {
        MemoryTable table;
        defineItems(table);
        TableModel model(table);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        addItem(table, 1, QStringLiteral("磁扣"), 150);
        addItem(table, 2, QStringLiteral("遙控器"), 500);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("項目"));
        // as_Sel was defined without a caption, so the header falls back to the field name.
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("as_Sel"));
        QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("500"));
        // Only asks that the model was reset at all; how many resets two added records cause is
        // left open.
        QVERIFY(resets.count() > 0);
        table.SetIndexName({});
        table.SetReadOnly(true);
        // Read-only reaches the views through the item flags, so they do not open an editor in the
        // first place.
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        table.Close();
        QCOMPARE(model.rowCount(), 0);
    }

    // Qt's own checker watches every signal and answer of the model while the table is filled,
    // edited through the model, reordered, thinned and closed.
    void modelKeepsQtsModelContract() {
        MemoryTable table;
        defineItems(table);
        TableModel model(table);
        // Made after the model and therefore destroyed before it, so the model outlives its
        // checker. In this mode a broken rule counts as a failure of the running test.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        addItem(table, 2, QStringLiteral("遙控器"), 500);
        addItem(table, 1, QStringLiteral("磁扣"), 150);
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral("550")));
        table.SetIndexName({});
        table.First();
        // The deletion goes through with the tester attached, so the model has to announce the
        // lost row properly, and one of the two rows remains.
        table.Delete();
        QCOMPARE(model.rowCount(), 1);
        table.Close();
        QCOMPARE(model.rowCount(), 0);
    }

    void editOnAnEmptyTableAppendsAndMaximumSkipsEmptyValues() {
        MemoryTable table;
        defineItems(table);
        table.Edit();
        // There is no record to edit, so Edit starts a new one, and Cancel must then leave the
        // table empty again.
        QCOMPARE(table.State(), TableState::Insert);
        table.Cancel();
        QVERIFY(table.IsEmpty());
        // Without a single value the maximum is null and not 0, so a caller can tell "no fees"
        // from "highest fee 0".
        QVERIFY(table.MaxValue(QStringLiteral("fee")).isNull());
        addItem(table, 1, QStringLiteral("A"), 300);
        table.Append();
        table.Post(); // fee left empty
        addItem(table, 3, QStringLiteral("C"), 200);
        // The fees are 300, empty and 200: the empty one neither counts as a value nor makes the
        // result empty.
        QCOMPARE(table.MaxValue(QStringLiteral("fee")).toInteger(), 300);
        QVERIFY_THROWS_EXCEPTION(DataSetError, table.FieldByName(QStringLiteral("nothing")));
    }

    void movingOnStoresAChangedEditAndDropsAnUntouchedNewRecord() {
        MemoryTable table;
        defineItems(table);
        addItem(table, 1, QStringLiteral("A"), 300);
        table.Edit();
        table.FieldByName(QStringLiteral("fee")).SetValue(350);
        // Moving posts the open edit first, even though the table has one record and the position
        // does not change. The 350 is stored without an explicit Post.
        table.First();
        QCOMPARE(table.State(), TableState::Browse);
        QCOMPARE(table.FieldByName(QStringLiteral("fee")).AsInteger(), 350);
        table.Append();
        // Nothing was entered since Append, so moving on drops the new record instead of storing
        // an empty one, and the count stays at 1.
        table.Last();
        QCOMPARE(table.RecordCount(), 1);
    }
};

// The guiless main creates a QCoreApplication, which is enough for models and signals, so the
// tests also run without a display.
QTEST_GUILESS_MAIN(MemoryTableTest)
#include "MemoryTableTest.moc"
