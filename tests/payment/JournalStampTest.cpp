/*
 * Feeds a table of texts to both overloads of readJournalStamp, one taking bytes and one taking
 * UTF-16, and requires the same verdict from each. The expected QDateTime serves twice: a valid
 * one gives the date and time that must come out, an invalid one says the text must be refused.
 */
#include "payment/JournalStamp.h"

#include <QTest>

// The journal's times are read by position, digit by digit, from UTF-8 and from UTF-16 alike.
class JournalStampTest : public QObject {
    Q_OBJECT

private slots:
    void readsOnlyAValidStampOfItsForm_data();
    void readsOnlyAValidStampOfItsForm();
};

void JournalStampTest::readsOnlyAValidStampOfItsForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("read"); // invalid when the text is no stamp

    QTest::newRow("a stamp") << "2026-12-15 08:00:50"
                             << QDateTime(QDate(2026, 12, 15), QTime(8, 0, 50));
    QTest::newRow("the day's last second")
        << "2026-12-31 23:59:59" << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    QTest::newRow("a leap day") << "2028-02-29 00:00:00"
                                << QDateTime(QDate(2028, 2, 29), QTime(0, 0, 0));
    // 2026 is no leap year, unlike 2028 above.
    QTest::newRow("no such day") << "2026-02-29 08:00:00" << QDateTime();
    QTest::newRow("no such hour") << "2026-12-15 24:00:00" << QDateTime();
    QTest::newRow("a letter") << "2026-12-15 08:0a:50" << QDateTime();
    QTest::newRow("a sign") << "2026-+1-15 08:00:50" << QDateTime();
    QTest::newRow("a space") << "2026-12- 5 08:00:50" << QDateTime();
    // In UTF-16 this text has the right length of 19, so only the digit check can refuse it; in
    // UTF-8 the wide digit takes three bytes and makes 21.
    QTest::newRow("a wide digit") << QStringLiteral("2026-12-１5 08:00:50") << QDateTime();
    QTest::newRow("too short") << "2026-12-15 08:00" << QDateTime();
    QTest::newRow("too long") << "2026-12-15 08:00:500" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void JournalStampTest::readsOnlyAValidStampOfItsForm() {
    QFETCH(QString, text);
    QFETCH(QDateTime, read);
    const QByteArray utf8 = text.toUtf8();
    for (const bool wide : {false, true}) {
        QDate date;
        QTime time;
        const bool ok = wide ? readJournalStamp(QStringView(text), date, time)
                             : readJournalStamp(QByteArrayView(utf8), date, time);
        QCOMPARE(ok, read.isValid());
        // After a refusal, date and time are not looked at.
        if (ok) {
            QCOMPARE(date, read.date());
            QCOMPARE(time, read.time());
        }
    }
}

QTEST_MAIN(JournalStampTest)
#include "JournalStampTest.moc"
