/*
 * Tests a serial link against pseudo-terminals, with the test playing the device on the other end.
 * Bytes and hang-ups reach the link through the event loop, so the tests wait with QTRY macros,
 * which keep it running, and use signal spies to see what the link reports. Each device is
 * declared before its link, so the link is destroyed first and never outlives the line it has
 * open.
 */
#include "platform/serial/SerialLink.h"

#include "RawPseudoTerminal.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Asks for hardware flow control and both modem lines, the settings a pseudo-terminal cannot fully
// honour.
SerialLineSettings drawerLikeLine() {
    SerialLineSettings line;
    line.flowControl = QSerialPort::HardwareControl;
    line.dataTerminalReady = true;
    line.requestToSend = true;
    return line;
}

} // namespace

class SerialLinkTest : public QObject {
    Q_OBJECT

private slots:
    void openFailures_data() {
        QTest::addColumn<QString>("devicePath");
        QTest::addColumn<QString>("expected");
        // The system's own reason follows the colon and varies by platform, so only the beginning
        // is compared.
        QTest::newRow("missing device") << "/nonexistent/ttyS4"
                                        << "Error opening serial port COM5 (/nonexistent/ttyS4): ";
        QTest::newRow("not a port")
            << ""
            << "Error opening serial port COM5: this machine has no such port";
    }

    void openFailures() {
        QFETCH(QString, devicePath);
        QFETCH(QString, expected);
        SerialLink link;
        try {
            link.open(QStringLiteral("COM5"), devicePath, drawerLikeLine());
            QFAIL("the port opened");
        } catch (const std::runtime_error& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.startsWith(expected), qPrintable(message));
            // With a device path, some reason must follow the expected beginning. With an empty
            // path nothing was tried, so the message is complete as it is.
            QVERIFY(message.size() > expected.size() || devicePath.isEmpty());
        }
        QVERIFY(!link.isOpen());
        QVERIFY(!link.write("x"));
    }

    // A pseudo-terminal has no modem lines: raising DTR fails there, and the port still works.
    void sendsAndReceivesOverALineWithoutModemSignals() {
        RawPseudoTerminal device;
        SerialLink link;
        link.open(QStringLiteral("COM5"), device.slavePath(), drawerLikeLine());
        QVERIFY(link.isOpen());
        QCOMPARE(link.portName(), QStringLiteral("COM5"));

        // The explicit length is needed because the third byte is zero, where a plain C string
        // would end.
        QVERIFY(link.write(QByteArray("\x1Bp\x00\x3C\xFF", 5)));
        QByteArray sent;
        // Bytes may come in pieces. The condition is evaluated repeatedly, and each pass adds only
        // what is new.
        QTRY_VERIFY_WITH_TIMEOUT((sent += device.readAvailable()).size() >= 5, 2000);
        QCOMPARE(sent, QByteArray("\x1Bp\x00\x3C\xFF", 5));

        QSignalSpy arrived(&link, &SerialLink::bytesArrived);
        device.write("\x06\x15");
        QTRY_VERIFY_WITH_TIMEOUT(!arrived.isEmpty(), 2000);
        QCOMPARE(arrived.front().front().toByteArray(), QByteArray("\x06\x15"));
    }

    void reopeningClosesTheOldPortFirst() {
        RawPseudoTerminal first;
        RawPseudoTerminal second;
        SerialLink link;
        link.open(QStringLiteral("COM5"), first.slavePath(), {});
        link.open(QStringLiteral("COM6"), second.slavePath(), {});
        QVERIFY(link.isOpen());
        QVERIFY(link.write("A"));
        QByteArray received;
        QTRY_VERIFY_WITH_TIMEOUT(!(received += second.readAvailable()).isEmpty(), 2000);
        QCOMPARE(received, QByteArray("A"));
        // Nothing may reach the old line once the second open has succeeded.
        QVERIFY(first.readAvailable().isEmpty());
    }

    void hangUpClosesThePortOnce() {
        RawPseudoTerminal device;
        SerialLink link;
        link.open(QStringLiteral("COM3"), device.slavePath(), {});
        QSignalSpy closed(&link, &SerialLink::closedOnError);
        device.hangUp();
        QTRY_VERIFY_WITH_TIMEOUT(!closed.isEmpty(), 2000);
        QVERIFY(!link.isOpen());
        QTest::qWait(100); // a port left open would report the hang-up again and again
        QCOMPARE(closed.size(), 1);
        QVERIFY(!closed.front().front().toString().isEmpty());
        QVERIFY(!link.write("x"));
    }

    void closeIsQuiet() {
        RawPseudoTerminal device;
        SerialLink link;
        link.open(QStringLiteral("COM3"), device.slavePath(), {});
        QSignalSpy closed(&link, &SerialLink::closedOnError);
        link.close();
        // Closing a closed link must be harmless, and closing on purpose is not reported as an
        // error.
        link.close();
        QVERIFY(!link.isOpen());
        QVERIFY(closed.isEmpty());
    }
};

QTEST_GUILESS_MAIN(SerialLinkTest)
#include "SerialLinkTest.moc"
