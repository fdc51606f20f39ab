/*
 * Checks the text form of raw bytes: two upper-case hex digits and a space for each byte,
 * including a space after the last.
 */
#include "platform/sys/HexDump.h"

#include <QTest>

class HexDumpTest : public QObject {
    Q_OBJECT

private slots:
    void dumpsEveryByteAsTwoDigitsAndASpace_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing") << QByteArray() << "";
        QTest::newRow("count frame")
            << QByteArray::fromHex("07030000000B0001041A04") << "07 03 00 00 00 0B 00 01 04 1A 04 ";
        // Where char is signed, 0x80 is negative and would widen to FFFFFF80 unless it is first
        // made unsigned.
        QTest::newRow("bytes from 0x80 up are their own digits")
            << QByteArray::fromHex("7F80C8FF") << "7F 80 C8 FF ";
        QTest::newRow("zero and letters in upper case")
            << QByteArray::fromHex("00abcdef") << "00 AB CD EF ";
    }
    void dumpsEveryByteAsTwoDigitsAndASpace() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(HexDump(bytes), expected);
    }
};

QTEST_GUILESS_MAIN(HexDumpTest)
#include "HexDumpTest.moc"
