/*
 * Checks whole-dollar arithmetic where it can go wrong: exact halves, the ends of the 64-bit
 * range, digit grouping and text that is not a number. A test with a _data partner runs once per
 * row and fetches its columns by name, while the addition test keeps its cases inline. Numeric
 * results outside 64 bits must end in std::out_of_range, whereas unreadable text must quietly give
 * 0.
 */
#include "platform/sys/Money.h"

#include <QTest>
#include <limits>
#include <stdexcept>

class MoneyTest : public QObject {
    Q_OBJECT

private slots:
    void roundsHalvesToEven_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("expected");
        // 2.5 lies exactly between 2 and 3, and 2 is the even one. Rounding halves away from zero
        // would fail here yet pass the 3.5 row, so both rows are needed.
        QTest::newRow("2.5 goes down to even") << 2.5 << qint64(2);
        QTest::newRow("3.5 goes up to even") << 3.5 << qint64(4);
        QTest::newRow("0.5") << 0.5 << qint64(0);
        QTest::newRow("199.5") << 199.5 << qint64(200);
        QTest::newRow("below half") << 13200.48 << qint64(13200);
        QTest::newRow("above half") << 14300.52 << qint64(14301);
        QTest::newRow("whole") << 1500.0 << qint64(1500);
        QTest::newRow("-2.5") << -2.5 << qint64(-2);
        // The negative halves also need each other: rounding toward zero gives the expected -2 for
        // -2.5 but -3 instead of -4 here.
        QTest::newRow("-3.5") << -3.5 << qint64(-4);
        QTest::newRow("-0.4") << -0.4 << qint64(0);
        QTest::newRow("-1.6") << -1.6 << qint64(-2);
    }
    void roundsHalvesToEven() {
        QFETCH(double, amount);
        QFETCH(qint64, expected);
        QCOMPARE(qint64(Money::roundHalfEven(amount)), expected);
    }

    // A bill reply's fee of "1e300" once reached the conversion to 64 bits, which has no
    // defined result for it (the bill reply's fuzz target shows it).
    void roundsOnlyWhatSixtyFourBitsHold_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("held");
        // Doubles just below 2^63 are 1024 apart, so this is 2^63 - 1024, the last one that fits.
        QTest::newRow("largest double below 2^63") << 9223372036854774784.0 << true;
        QTest::newRow("-2^63") << -9223372036854775808.0 << true;
        // The largest qint64, 2^63 - 1, becomes 2^63 when turned into a double, so a check of the
        // form "amount > largest" would let this value through.
        QTest::newRow("2^63") << 9223372036854775808.0 << false;
        QTest::newRow("1e300") << 1e300 << false;
        QTest::newRow("-1e300") << -1e300 << false;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
    }
    void roundsOnlyWhatSixtyFourBitsHold() {
        QFETCH(double, amount);
        QFETCH(bool, held);
        // The held amounts are whole numbers that a double holds exactly, so rounding and
        // converting back must return the same value.
        if (held)
            QCOMPARE(double(Money::roundHalfEven(amount)), amount);
        else
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, Money::roundHalfEven(amount));
    }

    void addsAndSubtractsOnlyWhatSixtyFourBitsHold() {
        constexpr qint64 largest = std::numeric_limits<qint64>::max();
        constexpr qint64 smallest = std::numeric_limits<qint64>::min();
        QCOMPARE(qint64(Money::plus(largest - 1, 1)), largest);
        QCOMPARE(qint64(Money::minus(smallest + 1, 1)), smallest);
        // -1 - (2^63 - 1) is exactly -2^63, so it must not be refused.
        QCOMPARE(qint64(Money::minus(-1, largest)), smallest);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Money::plus(largest, 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Money::plus(smallest, -1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Money::minus(smallest, 1));
        // 0 - (-2^63) is 2^63, one more than fits. Subtracting by adding the negated operand would
        // overflow in the negation itself.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Money::minus(0, smallest));
    }

    void formatsThousands_data() {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero prints nothing") << qint64(0) << "";
        QTest::newRow("one") << qint64(1) << "1";
        QTest::newRow("three digits") << qint64(999) << "999";
        QTest::newRow("four digits") << qint64(1500) << "1,500";
        QTest::newRow("seven digits") << qint64(1234567) << "1,234,567";
        QTest::newRow("negative small") << qint64(-200) << "-200";
        QTest::newRow("negative thousands") << qint64(-1500) << "-1,500";
        // The sign must not count as a digit: six digits grouped with it would give "-,123,456".
        QTest::newRow("negative six digits") << qint64(-123456) << "-123,456";
        // This amount has no positive counterpart in 64 bits, so negating it before grouping the
        // digits would overflow.
        QTest::newRow("lowest") << std::numeric_limits<qint64>::min()
                                << "-9,223,372,036,854,775,808";
    }
    void formatsThousands() {
        QFETCH(qint64, amount);
        QFETCH(QString, expected);
        QCOMPARE(Money::formatThousands(amount), expected);
    }

    void readsWholeDollarsOr0_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("digits") << "300" << qint64(300);
        QTest::newRow("negative") << "-300" << qint64(-300);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("not a number") << "abc" << qint64(0);
        // A fraction is refused as a whole, neither cut to 12 nor rounded.
        QTest::newRow("fraction") << "12.5" << qint64(0);
        QTest::newRow("double minus") << "--300" << qint64(0);
    }
    void readsWholeDollarsOr0() {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QCOMPARE(qint64(Money::wholeDollarsOr0(text)), expected);
    }
};

QTEST_APPLESS_MAIN(MoneyTest)
#include "MoneyTest.moc"
