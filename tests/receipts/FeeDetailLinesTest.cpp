/*
 * Checks the two columns, descriptions and amounts, that FeeDetailLines writes into a receipt
 * layout. Each test fills a ReceiptRecord with one bill, adds the amounts typed on the screen, and
 * lets the builder write into a MemoryReceiptText, whose boxes are then read back line by line.
 * The descriptions of the fee and the other charge come from the record, so FillRows has to run
 * before the lines are built.
 */
#include "receipts/FeeDetailLines.h"

#include "MemoryReceiptText.h"
#include "receipts/ReceiptRecord.h"

#include <QTest>

// Lets QtTest carry the screen inputs as a data column; the macro has to stand outside every
// namespace.
Q_DECLARE_METATYPE(FeeDetailInputs)

namespace {

// The two boxes the builder writes, and Memo5, which shows whether it touches anything else. Each
// starts as "design text".
const QStringList kObjects{"detailDesc", "detailAmt", "Memo5"};

// One bill for three months at 1500 a month; the other charge and discount as the case says.
void fillRecord(ReceiptRecord& record, double other, double discount, const QString& adjustments) {
    ReceiptHousehold bill;
    bill.periodStart = QStringLiteral("106年01月");
    bill.periodEnd = QStringLiteral("106年03月");
    bill.adjustments = adjustments;
    // In order: months, fee a month, other charge a month, discount factor and amount due. 3 ×
    // 1500 gives the 4500 of the fee line.
    record.FillRows(bill, {3, 1500, other, discount, QStringLiteral("4500")},
                    QDateTime::currentDateTime());
}

} // namespace

class FeeDetailLinesTest : public QObject {
    Q_OBJECT

private slots:
    void buildsTheLinesOfBothLayouts_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<QStringList>("amounts");
        const QString fee = QStringLiteral("管理費106年01月～106年03月");
        const QString remark = QStringLiteral("優惠折扣9折");
        QTest::newRow("A4 without remark")
            << int(ReceiptPaper::A4) << 1.0 << QStringList{fee} << QStringList{"4,500元"};
        // At 0.9 the fee amount stays 4,500元; the discount shows only as a remark, and the empty
        // amount beside it keeps the columns level.
        QTest::newRow("A4 with remark") << int(ReceiptPaper::A4) << 0.9 << QStringList{fee, remark}
                                        << QStringList{"4,500元", ""};
        // On thermal paper the amount text ends with a line break, so splitting it leaves one more
        // empty line than on A4: two without the remark, three with it.
        QTest::newRow("thermal without remark")
            << int(ReceiptPaper::Thermal) << 1.0 << QStringList{fee} << QStringList{"4,500元", ""};
        QTest::newRow("thermal with remark")
            << int(ReceiptPaper::Thermal) << 0.9 << QStringList{fee, remark}
            << QStringList{"4,500元", "", ""};
    }
    void buildsTheLinesOfBothLayouts() {
        QFETCH(int, paper);
        QFETCH(double, discount);
        QFETCH(QStringList, descriptions);
        QFETCH(QStringList, amounts);
        ReceiptRecord record;
        // With only the label and no other charge, the adjustments add no line to either column.
        fillRecord(record, 0, discount, QStringLiteral("  增減說明："));
        MemoryReceiptText layout(ReceiptPaper(paper), kObjects);
        FeeDetailLines(record, {}).BuildFeeDetailLines(layout);
        QCOMPARE(layout.lines("detailDesc"), descriptions);
        QCOMPARE(layout.lines("detailAmt"), amounts);
        // The builder must leave the total alone, so this box keeps the text it was made with.
        QCOMPARE(layout.objectText("Memo5"), QStringLiteral("design text"));
    }

    void everyAmountInItsOrder() {
        ReceiptRecord record;
        // The other charge is 200 a month, so three months give 600元. Its description breaks at
        // the full-width comma into two lines.
        fillRecord(record, 200, 1, QStringLiteral("  增減說明：公電，水費"));
        MemoryReceiptText layout(ReceiptPaper::A4, kObjects);
        FeeDetailLines(record, {"300", "1200", "50", "-80", 150}).BuildFeeDetailLines(layout);
        QCOMPARE(layout.lines("detailDesc"),
                 (QStringList{"管理費106年01月～106年03月", "公電", "水費", "優惠折扣", "公電/空調",
                              "水費/違約金", "其他/停車費", "月份折扣"}));
        // There are seven amounts for eight descriptions, because the other charge has two
        // description lines but one amount. The first screen input, "300", is printed with a minus
        // in front; the "-80" keeps the sign it was typed with.
        QCOMPARE(layout.lines("detailAmt"),
                 (QStringList{"4,500元", "600元", "-300元", "1,200元", "50元", "-80元", "150元"}));
    }

    void zeroAmountsAddNothing_data() {
        QTest::addColumn<FeeDetailInputs>("screen");
        QTest::newRow("empty boxes") << FeeDetailInputs{};
        QTest::newRow("zeros") << FeeDetailInputs{"0", "0", "0", "0", 0};
        // "1.5" is not a whole number and counts as 0, while the month discount is a double and
        // 0.4 rounds to 0.
        QTest::newRow("texts that are not numbers") << FeeDetailInputs{"abc", "1.5", "x", "", 0.4};
        // Putting the minus before "-300" gives "--300", which does not read as a number, so no
        // line is printed.
        QTest::newRow("a negative coupon is not a number after the minus")
            << FeeDetailInputs{"-300", "", "", "", 0};
    }
    void zeroAmountsAddNothing() {
        QFETCH(FeeDetailInputs, screen);
        ReceiptRecord record;
        fillRecord(record, 0, 1, QStringLiteral("  增減說明："));
        MemoryReceiptText layout(ReceiptPaper::A4, kObjects);
        FeeDetailLines(record, screen).BuildFeeDetailLines(layout);
        QCOMPARE(layout.lines("detailDesc"), QStringList{"管理費106年01月～106年03月"});
        QCOMPARE(layout.lines("detailAmt"), QStringList{"4,500元"});
    }

    void otherChargeWithOnlyTheLabelPrintsAnEmptyDescription() {
        ReceiptRecord record;
        fillRecord(record, 100, 1, QStringLiteral("  增減說明："));
        MemoryReceiptText layout(ReceiptPaper::A4, kObjects);
        FeeDetailLines(record, {}).BuildFeeDetailLines(layout);
        // The charge of 100 × 3 is still printed, so an empty description has to hold its line, or
        // the two columns would differ in length.
        QCOMPARE(layout.lines("detailDesc"), (QStringList{"管理費106年01月～106年03月", ""}));
        QCOMPARE(layout.lines("detailAmt"), (QStringList{"4,500元", "300元"}));
    }

    void monthDiscountIsRoundedHalfToEven() {
        ReceiptRecord record;
        fillRecord(record, 0, 1, QStringLiteral("  增減說明："));
        MemoryReceiptText layout(ReceiptPaper::A4, kObjects);
        FeeDetailLines(record, {"", "", "", "", 199.5}).BuildFeeDetailLines(layout);
        // 199.5 lies halfway between 199 and 200, and 200 is the even one.
        QCOMPARE(layout.lines("detailAmt").last(), QStringLiteral("200元"));
    }

    void aLayoutWithoutTheObjectsFails() {
        ReceiptRecord record;
        fillRecord(record, 0, 1, QStringLiteral("  增減說明："));
        // This layout lacks both detail boxes. MemoryReceiptText throws for a name it was not
        // given, and the builder must let that error through.
        MemoryReceiptText layout(ReceiptPaper::A4, {"Memo5"});
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 FeeDetailLines(record, {}).BuildFeeDetailLines(layout));
    }
};

QTEST_APPLESS_MAIN(FeeDetailLinesTest)
#include "FeeDetailLinesTest.moc"
