/*
 * Checks the whole amount that AmountDue::compute makes from a BillState and four box texts, and
 * that it throws std::out_of_range when an amount does not fit a qint64. Both tests are table
 * driven: Qt Test runs the slot ending in _data, then calls the slot of the same name once per
 * row. That slot copies the row into a fresh BillState and AmountBoxTexts, so nothing carries over
 * between rows. Column names and types must agree between the two slots, because QFETCH looks a
 * column up by name.
 */
#include "billing/logic/AmountDue.h"

#include <QTest>
#include <limits>
#include <stdexcept>

// The amount due from the months' fees, the factor and its kind, the extra boxes, the coupon and
// the month discount.
class AmountDueTest : public QObject {
    Q_OBJECT

private slots:
    void amountDue_data();
    void amountDue();
    void refusesAmountsBeyondSixtyFourBits_data();
    void refusesAmountsBeyondSixtyFourBits();
};

void AmountDueTest::amountDue_data() {
    QTest::addColumn<int>("months");
    QTest::addColumn<double>("fee");
    QTest::addColumn<double>("other");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("monthDiscount");
    QTest::addColumn<QStringList>("extras"); // Edit12, QEdit4, QEdit5
    QTest::addColumn<QString>("coupon");
    QTest::addColumn<qint64>("expected");

    // An extras list needs three entries, because amountDue() reads at(0) to at(2) and at() must
    // stay within the list.
    const QStringList none{QString(), QString(), QString()};
    QTest::newRow("factor on the fee alone: 13200.48")
        << 12 << 1200.0 << 0.0 << 0.9167 << 1 << 0.0 << none << QString() << qint64(13200);
    // Kind 2 multiplies both charges: 12 * (1200 + 100) * 0.9167 = 14300.52, which rounds up to
    // 14301.
    QTest::newRow("factor on fee and other: 14300.52")
        << 12 << 1200.0 << 100.0 << 0.9167 << 2 << 0.0 << none << QString() << qint64(14301);
    // Same inputs with kind 1: 12 * 1200 * 0.9167 + 12 * 100 = 13200.48 + 1200 = 14400.48.
    QTest::newRow("kind 1 leaves the other charge whole")
        << 12 << 1200.0 << 100.0 << 0.9167 << 1 << 0.0 << none << QString() << qint64(14400);
    QTest::newRow("a half goes down to even")
        << 1 << 2.5 << 0.0 << 1.0 << 1 << 0.0 << none << QString() << qint64(2);
    QTest::newRow("a half goes up to even")
        << 1 << 3.5 << 0.0 << 1.0 << 1 << 0.0 << none << QString() << qint64(4);
    QTest::newRow("extras 100, text and nothing count 100")
        << 1 << 1000.0 << 0.0 << 1.0 << 1 << 0.0 << QStringList{"100", "abc", ""} << QString()
        << qint64(1100);
    // The month discount is taken once, not once per month: 3 * 1000 - 500 - 200 = 2300.
    QTest::newRow("coupon 500 and month discount 199.5 rounding to 200")
        << 3 << 1000.0 << 0.0 << 1.0 << 1 << 199.5 << none << QStringLiteral("500") << qint64(2300);
    QTest::newRow("a coupon that is not a whole number counts nothing")
        << 1 << 1000.0 << 0.0 << 1.0 << 1 << 0.0 << none << QStringLiteral("12.5") << qint64(1000);
    // 300 + 50 - 1000 = -650; the total is not held at zero.
    QTest::newRow("a coupon larger than the bill gives a negative total")
        << 1 << 300.0 << 0.0 << 1.0 << 1 << 0.0 << QStringList{"50", "", ""}
        << QStringLiteral("1000") << qint64(-650);
    QTest::newRow("no months, no fee")
        << 0 << 1200.0 << 100.0 << 1.0 << 2 << 0.0 << none << QString() << qint64(0);
}

void AmountDueTest::amountDue() {
    QFETCH(int, months);
    QFETCH(double, fee);
    QFETCH(double, other);
    QFETCH(double, factor);
    QFETCH(int, kind);
    QFETCH(double, monthDiscount);
    QFETCH(QStringList, extras);
    QFETCH(QString, coupon);
    QFETCH(qint64, expected);

    BillState state;
    state.gi_Mqty = months;
    state.gr_Fee = fee;
    state.gr_Other = other;
    state.gr_Discount = factor;
    state.gi_DiscKind = uint8_t(kind);
    state.gr_MonDisc = monthDiscount;
    const AmountBoxTexts boxes{extras.at(0), extras.at(1), extras.at(2), coupon};

    QCOMPARE(AmountDue::compute(state, boxes), expected);
}

// A bill reply's fee of "1e300" once made an amount with no defined value (the bill reply's fuzz
// target shows it); so did sums past the largest whole amount.
void AmountDueTest::refusesAmountsBeyondSixtyFourBits_data() {
    QTest::addColumn<int>("months");
    QTest::addColumn<double>("fee");
    QTest::addColumn<double>("monthDiscount");
    QTest::addColumn<QStringList>("extras"); // Edit12, QEdit4, QEdit5
    QTest::addColumn<QString>("coupon");

    const QStringList none{QString(), QString(), QString()};
    const QString largest = QString::number(std::numeric_limits<qint64>::max());
    const QString smallest = QString::number(std::numeric_limits<qint64>::min());
    QTest::newRow("fee of 1e300") << 1 << 1e300 << 0.0 << none << QString();
    // About 2.1e19, above the qint64 limit of about 9.22e18, though both factors are in range by
    // themselves.
    QTest::newRow("months times fee") << 2147483647 << 1e10 << 0.0 << none << QString();
    QTest::newRow("month discount below the smallest")
        << 1 << 1000.0 << -1e300 << none << QString();
    // Taking off a negative discount adds it: 9.2e18 + 1e17 = 9.3e18, past the limit of about
    // 9.22e18.
    QTest::newRow("negative month discount past the largest")
        << 1 << 9.2e18 << -1e17 << none << QString();
    QTest::newRow("extras past the largest")
        << 1 << 1000.0 << 0.0 << QStringList{largest, "1", ""} << QString();
    QTest::newRow("fees and extras past the largest")
        << 1 << 1000.0 << 0.0 << QStringList{largest, "", ""} << QString();
    // Taking off -9223372036854775808 means adding 9223372036854775808, one more than a qint64 can
    // hold.
    QTest::newRow("coupon of the smallest amount") << 1 << 1000.0 << 0.0 << none << smallest;
}

void AmountDueTest::refusesAmountsBeyondSixtyFourBits() {
    QFETCH(int, months);
    QFETCH(double, fee);
    QFETCH(double, monthDiscount);
    QFETCH(QStringList, extras);
    QFETCH(QString, coupon);

    // The other charge, the factor and its kind keep the values a new BillState starts with.
    BillState state;
    state.gi_Mqty = months;
    state.gr_Fee = fee;
    state.gr_MonDisc = monthDiscount;
    const AmountBoxTexts boxes{extras.at(0), extras.at(1), extras.at(2), coupon};

    QVERIFY_THROWS_EXCEPTION(std::out_of_range, AmountDue::compute(state, boxes));
}

QTEST_APPLESS_MAIN(AmountDueTest)
#include "AmountDueTest.moc"
