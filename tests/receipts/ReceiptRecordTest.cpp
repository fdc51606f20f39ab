/*
 * Checks the three-row record behind a management fee receipt, one row for each printed copy.
 * FillRows turns a household's lines and the amounts into fields; FillReceiptPeriodOnEveryRow,
 * RefreshAmounts and StampPayment later change those fields on every row. The record has a current
 * row, and FieldByName reads from it, so the tests move with SetRecNo before they look at a copy.
 * The names of the payment types are checked at the end.
 */
#include "receipts/ReceiptRecord.h"

#include "platform/sys/Big5Text.h"
#include "receipts/PayTypeName.h"

#include <QTest>

namespace {

// The label that stands before the adjustments, leading spaces included; the record takes it off
// before it fills Memo2.
const QString kLabel = QStringLiteral("  增減說明：");

// The stray spaces and the tab are deliberate inputs: some fields must lose them and others must
// keep them.
ReceiptHousehold household() {
    ReceiptHousehold bill;
    bill.communityName = QStringLiteral("翠湖天地");
    bill.floorLine = QStringLiteral("  A 棟 3 樓");
    bill.residentLine = QStringLiteral("  住戶：王小明");
    bill.addressLine = QStringLiteral("  地址：中山路1號3樓");
    bill.areaLine = QStringLiteral("  坪數：  35.5");
    bill.handlerLine = QStringLiteral("  經手人：林");
    bill.parkingLine = QStringLiteral("  車位：B1-12  ");
    bill.motorLine = QStringLiteral("\t機車位：M3 ");
    bill.barcode = QStringLiteral("AB123");
    bill.periodStart = QStringLiteral("106年01月");
    bill.periodEnd = QStringLiteral("106年03月");
    bill.adjustments = kLabel + QStringLiteral("公電100，水費50，其他");
    return bill;
}

// Both monthly amounts end in .5, so three months give exact halves. The due text "3904" equals
// the rounded fees, 3602 + 302, and not the unrounded sum of 3903.
ReceiptAmounts amounts(double discount = 1) {
    return {3, 1200.5, 100.5, discount, QStringLiteral("3904")};
}

// Reads the row the record stands on, so call SetRecNo first when the row matters.
QString field(ReceiptRecord& record, const char* name) {
    return record.FieldByName(QString::fromLatin1(name)).AsString();
}

} // namespace

class ReceiptRecordTest : public QObject {
    Q_OBJECT

private slots:
    void fillsThreeCopiesOfTheBill() {
        ReceiptRecord record;
        record.FillRows(household(), amounts(), QDateTime({2017, 3, 5}, {14, 7, 9}));
        QCOMPARE(record.RecordCount(), 3);
        // Filling leaves the record on the last row it added.
        QCOMPARE(record.RecNo(), 3);
        QVERIFY(!record.IsEditing());
        const QStringList copyLabels{"第一聯 管理公司", "第二聯 管委會", "第三聯 住戶收執聯"};
        for (int row = 1; row <= 3; ++row) {
            // Rows count from 1, while the list of labels counts from 0.
            record.SetRecNo(row);
            QCOMPARE(field(record, "ListDesc"), copyLabels.at(row - 1));
            QCOMPARE(field(record, "CommunityName"), QStringLiteral("翠湖天地"));
            // The floor loses its inner spaces as well as the leading ones, while the resident
            // line below keeps its two leading spaces.
            QCOMPARE(field(record, "FloorName"), QStringLiteral("A棟3樓"));
            QCOMPARE(field(record, "LiveName"), QStringLiteral("  住戶：王小明"));
            QCOMPARE(field(record, "PayName"), QStringLiteral("繳款人／承租人："));
            QCOMPARE(field(record, "PlainQty"), QStringLiteral("坪數：35.5"));
            QCOMPARE(field(record, "AddrName"), QStringLiteral("  地址：中山路1號3樓"));
            QCOMPARE(field(record, "Barcode"), QStringLiteral("AB123"));
            QCOMPARE(field(record, "RecvDate"),
                     QStringLiteral("繳費日期：2017年03月05日 14:07:09"));
            QCOMPARE(field(record, "HandName"), QStringLiteral("  經手人：林"));
            // The parking and motorcycle lines lose the blanks at both ends, a tab included.
            QCOMPARE(field(record, "CarPosNo"), QStringLiteral("車位：B1-12"));
            QCOMPARE(field(record, "motoNo"), QStringLiteral("機車位：M3"));
            QCOMPARE(field(record, "ReportHead"),
                     QStringLiteral("106年01月～106年03月 管理費繳款收據"));
            QCOMPARE(field(record, "Memo1"), QStringLiteral("管理費106年01月～106年03月"));
            // Only the first full-width comma breaks the line.
            QCOMPARE(field(record, "Memo2"), QStringLiteral("公電100\r\n水費50，其他"));
            // 3 × 1200.5 = 3601.5 and 3 × 100.5 = 301.5: halves go to the even neighbour.
            QCOMPARE(record.FieldByName("MgrFee").AsFloat(), 3602.0);
            // 301.5 goes up to 302 because 302 is even; cutting the fraction would give 301.
            QCOMPARE(record.FieldByName("OtherFee").AsFloat(), 302.0);
            QCOMPARE(record.FieldByName("TotalAmt").AsInteger(), 3904);
            // These fields stay null, not 0 or empty text, until a payment or a refreshed amount
            // fills them.
            QVERIFY(record.FieldByName("PayType").IsNull());
            QVERIFY(record.FieldByName("discAmt").IsNull());
            QVERIFY(record.FieldByName("commAmt").IsNull());
        }
    }

    void periodTexts_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("feeLine");
        // When start and end are the same month, it is printed once and without the range sign.
        QTest::newRow("one month") << "106年05月"
                                   << "106年05月"
                                   << "106年05月 管理費繳款收據"
                                   << "管理費106年05月";
        QTest::newRow("a range") << "106年01月"
                                 << "106年03月"
                                 << "106年01月～106年03月 管理費繳款收據"
                                 << "管理費106年01月～106年03月";
    }
    void periodTexts() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, head);
        QFETCH(QString, feeLine);
        ReceiptHousehold bill = household();
        bill.periodStart = start;
        bill.periodEnd = end;
        ReceiptRecord record;
        record.FillRows(bill, amounts(), QDateTime::currentDateTime());
        QCOMPARE(field(record, "ReportHead"), head);
        QCOMPARE(field(record, "Memo1"), feeLine);
    }

    void discountRemark_data() {
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("feeLine");
        const QString plain = QStringLiteral("管理費106年01月～106年03月");
        QTest::newRow("1 adds nothing") << 1.0 << plain;
        // The factor is printed as a percentage without a trailing zero: 0.9 is 90% and prints as
        // 9, whereas 0.85 prints as 85.
        QTest::newRow("0.9") << 0.9 << plain + "\r\n優惠折扣9折";
        QTest::newRow("0.85") << 0.85 << plain + "\r\n優惠折扣85折";
        QTest::newRow("0.8") << 0.8 << plain + "\r\n優惠折扣8折";
        QTest::newRow("0.75") << 0.75 << plain + "\r\n優惠折扣75折";
        // Two decimals of the percentage are kept, so 0.9167 prints as 91.67.
        QTest::newRow("0.9167") << 0.9167 << plain + "\r\n優惠折扣91.67折";
        // In doubles 0.57 × 100 comes out as 56.99999999999999. Written with fifteen digits it is
        // 57 again, while cutting it to a whole number would print 56.
        QTest::newRow("0.57 at fifteen digits") << 0.57 << plain + "\r\n優惠折扣57折";
    }
    void discountRemark() {
        QFETCH(double, discount);
        QFETCH(QString, feeLine);
        ReceiptRecord record;
        record.FillRows(household(), amounts(discount), QDateTime::currentDateTime());
        QCOMPARE(field(record, "Memo1"), feeLine);
    }

    void adjustmentsThatAreOnlyTheLabelGiveAnEmptyLine() {
        ReceiptHousehold bill = household();
        bill.adjustments = kLabel;
        ReceiptRecord record;
        record.FillRows(bill, amounts(), QDateTime::currentDateTime());
        // Nothing is left once the label is taken off, so neither the label nor a line break may
        // remain.
        QCOMPARE(field(record, "Memo2"), QString());
    }

    void emptyAmountDueLeavesTheTotalEmpty() {
        ReceiptAmounts empty = amounts();
        empty.amountDue.clear();
        ReceiptRecord record;
        record.FillRows(household(), empty, QDateTime::currentDateTime());
        // An empty text must give null, which is not the same as a bill of 0.
        QVERIFY(record.FieldByName("TotalAmt").IsNull());
    }

    void textsAreCutToTheirBig5Bytes_data() {
        QTest::addColumn<QString>("resident");
        QTest::addColumn<QString>("stored");
        // This character takes two bytes in Big5, so thirty of them fill the 60 bytes exactly.
        const QString thirty = QString(30, QChar(u'王'));
        QTest::newRow("60 bytes fit") << thirty << thirty;
        QTest::newRow("61 bytes cut to 60") << thirty + "王" << thirty;
        // The "A" takes one byte, so the whole is 61 bytes and byte 60 falls in the middle of the
        // last character. That character is dropped whole, which leaves 1 + 29 × 2 = 59 bytes.
        QTest::newRow("a character never split") << "A" + thirty << "A" + QString(29, QChar(u'王'));
    }
    void textsAreCutToTheirBig5Bytes() {
        QFETCH(QString, resident);
        QFETCH(QString, stored);
        ReceiptHousehold bill = household();
        bill.residentLine = resident;
        ReceiptRecord record;
        record.FillRows(bill, amounts(), QDateTime::currentDateTime());
        QCOMPARE(field(record, "LiveName"), stored);
        // The limit counts Big5 bytes and not characters; the last row ends at 59, so the check is
        // "at most".
        QVERIFY(Big5Text::byteLength(field(record, "LiveName")) <= 60);
    }

    void monthChangeRefillsEveryRowAndKeepsTheCurrentOne() {
        ReceiptRecord record;
        record.FillRows(household(), amounts(), QDateTime::currentDateTime());
        // The middle row is chosen because a refill that ended on the first or last row would then
        // be noticed below.
        record.SetRecNo(2);
        record.FillReceiptPeriodOnEveryRow("106年01月", "106年12月", kLabel,
                                           {12, 1000, 0, 0.9167, QStringLiteral("11000")});
        QCOMPARE(record.RecNo(), 2);
        for (int row = 1; row <= 3; ++row) {
            record.SetRecNo(row);
            QCOMPARE(field(record, "Memo1"),
                     QStringLiteral("管理費106年01月～106年12月\r\n優惠折扣91.67折"));
            // 12 × 1000 gives 12000; the discount of 0.9167 does not lower this field. The total
            // is the due text, 11000, and is not worked out from the fee.
            QCOMPARE(record.FieldByName("MgrFee").AsFloat(), 12000.0);
            QCOMPARE(record.FieldByName("TotalAmt").AsInteger(), 11000);
        }
    }

    void amountRefreshAndPostingStampEveryRow() {
        ReceiptRecord record;
        record.FillRows(household(), amounts(), QDateTime::currentDateTime());
        // The first text becomes the amount due and the second the discount: 3904 - 300 = 3604.
        record.RefreshAmounts(QStringLiteral("3604"), QStringLiteral("300"));
        record.StampPayment(5, QDateTime({2017, 3, 6}, {9, 0, 1}));
        for (int row = 1; row <= 3; ++row) {
            record.SetRecNo(row);
            QCOMPARE(record.FieldByName("TotalAmt").AsInteger(), 3604);
            QCOMPARE(record.FieldByName("discAmt").AsInteger(), 300);
            // DisplayText is what the receipt prints for the payment type; code 5 has to come out
            // as the credit card name.
            QCOMPARE(record.FieldByName("PayType").DisplayText(),
                     QStringLiteral("繳費方式：信用卡"));
            QCOMPARE(field(record, "RecvDate"),
                     QStringLiteral("繳費日期：2017年03月06日 09:00:01"));
        }
        record.RefreshAmounts(QStringLiteral("3904"), QStringLiteral("優惠"));
        // A discount text that is not a number counts as 0, and the field holds that 0 instead of
        // going back to null.
        QCOMPARE(record.FieldByName("discAmt").AsInteger(), 0);
    }

    void payTypeNames_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("cash") << 1 << "繳費方式：現金";
        QTest::newRow("cheque") << 2 << "繳費方式：支票";
        QTest::newRow("transfer") << 3 << "繳費方式：轉帳";
        QTest::newRow("remittance") << 4 << "繳費方式：匯款";
        QTest::newRow("credit card") << 5 << "繳費方式：信用卡";
        // 6 lies between named codes, so a list looked up by position must keep a gap here, or 7
        // and 8 would get the wrong names.
        QTest::newRow("6 has no name") << 6 << "";
        QTest::newRow("SmartPay") << 7 << "繳費方式：SmartPay";
        QTest::newRow("bank deposit") << 8 << "繳費方式：無摺存款";
        // A code without a name gives empty text, without the usual prefix.
        QTest::newRow("0 has no name") << 0 << "";
    }
    void payTypeNames() {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(PayTypeName(code), name);
    }
};

QTEST_APPLESS_MAIN(ReceiptRecordTest)
#include "ReceiptRecordTest.moc"
