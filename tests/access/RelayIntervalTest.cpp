/*
 * Checks that a text of seconds read by RelayInterval comes out as whole milliseconds, where zero
 * or less gives 0, text that is no number gives 5000 and values too large are held at a cap.
 */
#include "access/RelayInterval.h"

#include <QTest>
#include <limits>

class RelayIntervalTest : public QObject {
    Q_OBJECT

private slots:
    void readsSecondsAsMilliseconds_data() {
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<qint64>("milliseconds");
        // 2147483.647 s × 1000 is 2147483647 ms, the largest int, so one row lands exactly on the
        // cap and the next lies far past it.
        const qint64 longest = std::numeric_limits<int>::max();
        QTest::newRow("whole seconds") << QStringLiteral("10") << qint64(10000);
        QTest::newRow("half a second") << QStringLiteral("0.5") << qint64(500);
        // 0.0016 s is 1.6 ms, which tells rounding (2) from cutting off (1).
        QTest::newRow("rounded to whole ms") << QStringLiteral("0.0016") << qint64(2);
        QTest::newRow("zero: never") << QStringLiteral("0") << qint64(0);
        QTest::newRow("negative: never") << QStringLiteral("-3") << qint64(0);
        QTest::newRow("letters: five seconds") << QStringLiteral("abc") << qint64(5000);
        QTest::newRow("empty: five seconds") << QString() << qint64(5000);
        QTest::newRow("two points: five seconds") << QStringLiteral("1.2.3") << qint64(5000);
        QTest::newRow("longest a timer counts") << QStringLiteral("2147483.647") << longest;
        QTest::newRow("huge: held at the longest") << QStringLiteral("99999999999") << longest;
    }
    void readsSecondsAsMilliseconds() {
        QFETCH(QString, seconds);
        QFETCH(qint64, milliseconds);
        QCOMPARE(RelayInterval(seconds).count(), milliseconds);
    }
};

QTEST_GUILESS_MAIN(RelayIntervalTest)
#include "RelayIntervalTest.moc"
