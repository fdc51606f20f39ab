/*
 * Checks that text is cut to a limit counted in Big5 bytes, where ASCII takes one byte and a
 * Chinese character two, without leaving half a character.
 */
#include "platform/sys/Big5Text.h"

#include <QTest>

class Big5TextTest : public QObject {
    Q_OBJECT

private slots:
    void cutsWithoutSplittingACharacter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedBytes");
        QTest::newRow("fits") << "A棟3樓" << 10 << "A棟3樓" << 6;
        // Two characters take 4 bytes and a third would need 6, so the fifth byte stays unused.
        QTest::newRow("odd boundary inside a character") << "管理費" << 5 << "管理" << 4;
        QTest::newRow("mixed at odd boundary") << "1棟2" << 2 << "1" << 1;
        QTest::newRow("zero") << "管" << 0 << "" << 0;
        QTest::newRow("ascii") << "abcdef" << 3 << "abc" << 3;
        // The emoji counts 1, and 管 would bring the total to 3.
        QTest::newRow("outside Big5 counts one") << "😀管" << 2 << "😀" << 1;
    }
    void cutsWithoutSplittingACharacter() {
        QFETCH(QString, text);
        QFETCH(int, maxBytes);
        QFETCH(QString, expected);
        QFETCH(int, expectedBytes);
        const QString cut = Big5Text::cutToBytes(text, maxBytes);
        QCOMPARE(cut, expected);
        QCOMPARE(Big5Text::byteLength(cut), expectedBytes);
    }
};

QTEST_GUILESS_MAIN(Big5TextTest)
#include "Big5TextTest.moc"
