/*
 * Checks how drawer-kick commands are picked out of a serial byte stream, first on the reader
 * alone and then through a pseudo-terminal with a real QSerialPort. The reader returns a list of
 * inputs, each either a kick or bytes that belong to none, and holds back an unfinished command
 * until more bytes come or it is flushed. The last test follows the same bytes through the
 * simulator into its record file.
 */
#include "DrawerKickReader.h"
#include "DrawerSimulator.h"

#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

using namespace devices;

namespace {

// The drawer-kick command the counter sends: ESC p, pin 0, 60 and 255 times 2 ms.
const QByteArray Kick("\x1B\x70\x00\x3C\xFF", 5);

} // namespace

// Each test has its own reader or simulator, so no partial command carries over to the next.
class DrawerTest : public QObject {
    Q_OBJECT
private slots:
    void kickIsRead_data();
    void kickIsRead();
    void otherBytesAreHandedBack_data();
    void otherBytesAreHandedBack();
    void kickInPiecesIsJoined();
    void kickCutShortIsReportedWhenFlushed();
    void kicksOverPseudoTerminalAreRecorded();
};

// The pin byte may be 0 or 1, or the ASCII digit, and stands for connector pin 2 or 5. The times
// are plain byte values even then: 0x32 is 50, not the digit 2.
void DrawerTest::kickIsRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("onTime");
    QTest::addColumn<int>("offTime");
    QTest::newRow("the counter's command") << Kick << 2 << 60 << 255;
    // The length is given where a literal could hold a zero byte, which would otherwise end it
    // early.
    QTest::newRow("pin 5") << QByteArray("\x1Bp\x01\x10\x20", 5) << 5 << 16 << 32;
    QTest::newRow("ASCII pin 2") << QByteArray("\x1Bp0\x32\x32") << 2 << 50 << 50;
    QTest::newRow("ASCII pin 5") << QByteArray("\x1Bp1\x01\x02") << 5 << 1 << 2;
}

void DrawerTest::kickIsRead() {
    QFETCH(QByteArray, bytes);
    DrawerKickReader reader;
    const QList<DrawerInput> inputs = reader.feed(bytes);
    QCOMPARE(inputs.size(), 1);
    QVERIFY(inputs.front().kick.has_value());
    QTEST(inputs.front().kick->connectorPin, "pin");
    QTEST(inputs.front().kick->onTime, "onTime");
    QTEST(inputs.front().kick->offTime, "offTime");
    QVERIFY(!reader.hasPartial());
}

void DrawerTest::otherBytesAreHandedBack_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("unexpected");
    QTest::newRow("text before") << QByteArray("abc") + Kick << QByteArray("abc");
    // Only the ESC is expected in the first input, as the @ comes back separately; hence the test
    // asks for two inputs or more.
    QTest::newRow("other ESC command") << QByteArray("\x1B@") + Kick << QByteArray("\x1B");
    QTest::newRow("unknown pin") << QByteArray("\x1Bp\x07\x3C\xFF") + Kick
                                 << QByteArray("\x1Bp\x07\x3C\xFF");
}

void DrawerTest::otherBytesAreHandedBack() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, unexpected);
    DrawerKickReader reader;
    QList<DrawerInput> inputs = reader.feed(bytes);
    QVERIFY(inputs.size() >= 2);
    QVERIFY(!inputs.front().kick);
    QCOMPARE(inputs.front().unexpected, unexpected);
    QVERIFY(inputs.back().kick.has_value());
}

void DrawerTest::kickInPiecesIsJoined() {
    DrawerKickReader reader;
    QList<DrawerInput> inputs;
    // Ten feeds of one byte each must give two kicks, so the reader has to keep its state between
    // calls.
    for (char byte : Kick + Kick)
        inputs += reader.feed(QByteArrayView(&byte, 1));
    QCOMPARE(inputs.size(), 2);
    QVERIFY(inputs.at(0).kick && inputs.at(1).kick);
}

void DrawerTest::kickCutShortIsReportedWhenFlushed() {
    DrawerKickReader reader;
    // ESC p and the pin without the two times: nothing is reported until the flush, which also
    // empties the reader.
    QVERIFY(reader.feed(Kick.first(3)).isEmpty());
    const QList<DrawerInput> inputs = reader.flushPartial();
    QCOMPARE(inputs.size(), 1);
    QCOMPARE(inputs.front().unexpected, Kick.first(3));
    QVERIFY(reader.flushPartial().isEmpty());
}

void DrawerTest::kicksOverPseudoTerminalAreRecorded() {
    QTemporaryDir folder;
    DrawerSimulator drawer;
    const QString recordPath = folder.filePath(QStringLiteral("drawer.log"));
    // Set before the first write, so that both kicks reach the file.
    drawer.recorder().writeTo(recordPath);

    // The counter's drawer port settings, hardware flow control and DTR/RTS included.
    QSerialPort port(drawer.devicePath());
    port.setBaudRate(QSerialPort::Baud9600);
    port.setFlowControl(QSerialPort::HardwareControl);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    port.write(Kick);
    port.write(Kick);
    // The macro runs the event loop while it waits, which lets the port send its buffered bytes
    // and the simulator read them.
    QTRY_COMPARE_WITH_TIMEOUT(drawer.kicks().size(), 2, 2000);
    QVERIFY(drawer.unexpectedBytes().isEmpty());

    port.write("\x1Bp");
    QTRY_COMPARE_WITH_TIMEOUT(drawer.unexpectedBytes().size(), 1, 2000); // after the quiet time
    QCOMPARE(drawer.unexpectedBytes().front(), QByteArray("\x1Bp"));

    QFile record(recordPath);
    QVERIFY(record.open(QIODevice::ReadOnly));
    const QByteArray text = record.readAll();
    QCOMPARE(text.count("drawer kick"), 2);
    // Times count in units of 2 ms: 60 gives 120 ms and 255 gives 510 ms.
    QVERIFY(
        text.contains("cash drawer: drawer kick 2: connector pin 2, pulse 120 ms, pause 510 ms"));
    QVERIFY(text.contains("unexpected bytes: 1B 70"));
    // The drawer only listens: neither kicks nor stray bytes are answered.
    QVERIFY(drawer.sentBytes().isEmpty());
}

QTEST_GUILESS_MAIN(DrawerTest)
#include "DrawerTest.moc"
