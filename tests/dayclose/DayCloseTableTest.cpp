#include "dayclose/TextTable.h"

#include <QTest>

// The day close's lists are set whole on each reading of the day, and a row chosen before is
// chosen no more, as when each cell was an item: the row may show another record now.
class DayCloseTableTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheRowsUnderTheTitles();
    void newRowsLeaveNoRowChosen_data();
    void newRowsLeaveNoRowChosen();
};

void DayCloseTableTest::showsTheRowsUnderTheTitles() {
    TextTable table({QStringLiteral("編號"), QStringLiteral("住戶")});
    table.setRows({{QStringLiteral("7"), QStringLiteral("ADDR1")}, {QStringLiteral("9")}});
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.columnCount(), 2);
    QCOMPARE(table.model()->headerData(1, Qt::Horizontal).toString(), "住戶");
    QCOMPARE(table.text(0, 1), "ADDR1");
    QCOMPARE(table.model()->index(1, 0).data().toString(), "9");
    QCOMPARE(table.text(1, 1), QString()); // a short row leaves its last cells empty
    QCOMPARE(table.text(2, 0), QString());
    QVERIFY(!(table.model()->flags(table.model()->index(0, 0)) & Qt::ItemIsEditable));
    QCOMPARE(table.currentRow(), -1);
}

void DayCloseTableTest::newRowsLeaveNoRowChosen_data() {
    QTest::addColumn<int>("rows");

    QTest::newRow("as many") << 3;
    QTest::newRow("more") << 5;
    QTest::newRow("fewer") << 1;
    QTest::newRow("none") << 0;
}

void DayCloseTableTest::newRowsLeaveNoRowChosen() {
    QFETCH(int, rows);
    auto texts = [](int count, const QString& tag) {
        QList<QStringList> made;
        for (int row = 0; row < count; ++row)
            made << QStringList{tag + QString::number(row), QStringLiteral("x")};
        return made;
    };
    TextTable table({QStringLiteral("A"), QStringLiteral("B")});
    table.setRows(texts(3, QStringLiteral("old")));
    table.setCurrentCell(1, 0);
    QCOMPARE(table.currentRow(), 1);

    table.setRows(texts(rows, QStringLiteral("new")));
    QCOMPARE(table.rowCount(), rows);
    QCOMPARE(table.currentRow(), -1);
    for (int row = 0; row < rows; ++row)
        QCOMPARE(table.text(row, 0), QStringLiteral("new%1").arg(row));
}

QTEST_MAIN(DayCloseTableTest)
#include "DayCloseTableTest.moc"
