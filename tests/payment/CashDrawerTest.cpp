/*
 * Drives the cash drawer job through its button handlers and checks both the bytes that arrive at
 * the far end of the serial line and the lines the job writes in its memo. The fixture supplies a
 * settings section that maps COM names to device paths, so a press runs the real connect and send
 * path over a pseudo terminal. Button2Click connects to the number typed in Edit6 and has to come
 * before any kick that is meant to send bytes. The BitBtn handlers and OpenDrawer then send the
 * command, or log that nothing was sent when no port is open.
 */
#include "payment/CashDrawer.h"

#include "DrawerSimulator.h"
#include "platform/serial/RawPseudoTerminal.h"
#include "platform/sys/ProgramSettings.h"
#include "support/TemporaryProgramFolder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

namespace {

// The length is given because the third byte is zero: read as a C string, the command would end
// after two bytes.
const QByteArray kCommand("\x1B\x70\x00\x3C\xFF", 5);

// The drawer job over a settings file that maps its COM numbers to the given devices.
struct DrawerFixture {
    // Member order matters: settings is built from folder, and drawer, declared last, is built
    // from the widgets and settings and destroyed before them.
    TemporaryProgramFolder folder;
    ProgramSettings settings;
    QLineEdit Edit6;
    QPlainTextEdit Memo1;
    CashDrawer drawer{Edit6, Memo1, settings};

    explicit DrawerFixture(const QString& serialSection)
        : settings(folder.withSettings(QStringLiteral("[Serial]\r\n") + serialSection)) {
        // Makes COM5 the port that Button2Click looks up in the section, until a test types
        // another number.
        Edit6.setText(QStringLiteral("5"));
    }

    // Skipping empty parts makes an empty memo an empty list; otherwise it would split into one
    // empty line and isEmpty() would fail.
    QStringList log() const { return Memo1.toPlainText().split(u'\n', Qt::SkipEmptyParts); }
};

// Collects at least count bytes, then waits a little longer so that surplus bytes join the result
// and make the caller's comparison fail. On a timeout it returns what did arrive, so the failure
// shows the shortfall.
QByteArray readBytes(RawPseudoTerminal& device, qsizetype count) {
    QByteArray bytes;
    if (!QTest::qWaitFor([&] { return (bytes += device.readAvailable()).size() >= count; }, 2000))
        return bytes;
    QTest::qWait(50); // nothing more may follow
    return bytes + device.readAvailable();
}

} // namespace

class CashDrawerTest : public QObject {
    Q_OBJECT

private slots:
    void eachPressSendsTheDrawerKickOnce() {
        RawPseudoTerminal device;
        DrawerFixture fixture(QStringLiteral("COM5=%1\r\n").arg(device.slavePath()));
        fixture.drawer.Button2Click();
        QVERIFY(fixture.drawer.isConnected());
        // Output waits for CTS; DTR and RTS are held on.
        const SerialLineSettings& line = fixture.drawer.portLine();
        QCOMPARE(line.baudRate, 9600);
        QCOMPARE(line.flowControl, QSerialPort::HardwareControl);
        QCOMPARE(line.dataTerminalReady, true);
        QCOMPARE(line.requestToSend, true);
        QCOMPARE(line.readBufferSize, qint64(4096));

        // The first press is read by itself before the next two, so 5 bytes and then 10 show one
        // command for each press, from either button.
        fixture.drawer.BitBtn16Click();
        QCOMPARE(readBytes(device, 5), kCommand);
        fixture.drawer.BitBtn16Click();
        fixture.drawer.BitBtn8Click();
        QCOMPARE(readBytes(device, 10), kCommand + kCommand);
        QCOMPARE(fixture.log(), (QStringList{"錢櫃連線到COM5", "送出：打開錢櫃！",
                                             "送出：打開錢櫃！", "送出：打開錢櫃！"}));
        // Compares the program's constant with the bytes spelled out above, so a change to the
        // constant alone is noticed.
        QCOMPARE(CashDrawer::DrawerOpenCommand, kCommand);
    }

    void theDrawerInterfaceOpensOnEveryPress() {
        devices::DrawerSimulator simulator;
        DrawerFixture fixture(QStringLiteral("COM5=%1\r\n").arg(simulator.devicePath()));
        fixture.drawer.Button2Click();
        fixture.drawer.BitBtn16Click();
        fixture.drawer.BitBtn16Click();
        // The bytes reach the simulator through the event loop, so the count is polled instead of
        // read once.
        QTRY_COMPARE_WITH_TIMEOUT(simulator.kicks().size(), 2, 2000);
        for (const devices::DrawerKick& kick : simulator.kicks()) {
            QCOMPARE(kick.connectorPin, 2);
            // Compared after doubling: an onTime of 60 gives 120, and an offTime of 255 gives 510.
            QCOMPARE(kick.onTime * 2, 120);
            QCOMPARE(kick.offTime * 2, 510);
        }
        QVERIFY(simulator.unexpectedBytes().isEmpty());
    }

    void missingPortFailsTheConnectOnly() {
        DrawerFixture fixture(QStringLiteral("COM5=/nonexistent/drawer\r\n"));
        try {
            fixture.drawer.Button2Click();
            // Reached only if Button2Click returns without throwing.
            QFAIL("a missing port connected");
        } catch (const std::runtime_error& error) {
            // Only the start of the message is compared; what follows the colon is left open.
            QVERIFY(QString::fromUtf8(error.what())
                        .startsWith(QStringLiteral(
                            "Error opening serial port COM5 (/nonexistent/drawer): ")));
        }
        QVERIFY(!fixture.drawer.isConnected());
        QVERIFY(fixture.log().isEmpty());

        // A payment opens the drawer and goes on; the log says nothing was sent.
        fixture.drawer.OpenDrawer(DrawerKick::forPayment(QStringLiteral("A-1"), 1500, 1));
        // The whole log is this one line, so OpenDrawer returned without throwing and the failed
        // connect had added nothing.
        QCOMPARE(fixture.log(), QStringList{"錢櫃未連線：未送出開櫃指令"});
    }

    void reconnectingMovesToTheNewPort() {
        RawPseudoTerminal first;
        RawPseudoTerminal second;
        DrawerFixture fixture(
            QStringLiteral("COM5=%1\r\nCOM12=%2\r\n").arg(first.slavePath(), second.slavePath()));
        fixture.drawer.Button2Click();
        fixture.Edit6.setText(QStringLiteral("12"));
        // Connecting again while COM5 is still open reads Edit6 afresh and moves the job to COM12.
        fixture.drawer.Button2Click();
        fixture.drawer.BitBtn8Click();
        QCOMPARE(readBytes(second, 5), kCommand);
        // Checked after the command has arrived at the second port, so a copy sent to the first
        // would be found here.
        QVERIFY(first.readAvailable().isEmpty());
        QCOMPARE(fixture.log().mid(0, 2), (QStringList{"錢櫃連線到COM5", "錢櫃連線到COM12"}));
    }

    // The text x names no mapped port, so the second connect throws. The job then ends up
    // disconnected and does not fall back to the COM5 connection it had.
    void failedReconnectLeavesThePortClosed() {
        RawPseudoTerminal device;
        DrawerFixture fixture(QStringLiteral("COM5=%1\r\n").arg(device.slavePath()));
        fixture.drawer.Button2Click();
        fixture.Edit6.setText(QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, fixture.drawer.Button2Click());
        QVERIFY(!fixture.drawer.isConnected());
    }

    void hangUpIsLoggedAndLaterPressesSendNothing() {
        // Held by pointer so the test can destroy the device while the drawer is connected, which
        // is the hang-up.
        auto device = std::make_unique<RawPseudoTerminal>();
        DrawerFixture fixture(QStringLiteral("COM5=%1\r\n").arg(device->slavePath()));
        fixture.drawer.Button2Click();
        device.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.drawer.isConnected(), 2000);
        // One line for the connect and one for the lost connection: the loss is logged once.
        QCOMPARE(fixture.log().size(), 2);
        QVERIFY(fixture.log().at(1).startsWith(QStringLiteral("錢櫃連線中斷：")));
        fixture.drawer.BitBtn16Click();
        QCOMPARE(fixture.log().last(), QStringLiteral("錢櫃未連線：未送出開櫃指令"));
    }

    // Every kick reaches the kick log with its cause and whether the command went out; a kick
    // log that fails is noted and the drawer still opens.
    void everyKickIsLoggedWithItsCause() {
        RawPseudoTerminal device;
        DrawerFixture fixture(QStringLiteral("COM5=%1\r\n").arg(device.slavePath()));
        QList<std::tuple<DrawerKick, bool, QString>> kicks;
        // Keeps a copy of what each kick reports, so cause, result and log line can be compared
        // after all presses are done.
        fixture.drawer.setKickLog([&kicks](const DrawerKick& kick, bool sent, const QString& line) {
            kicks.append({kick, sent, line});
        });
        const DrawerKick payment = DrawerKick::forPayment(QStringLiteral("A-1"), 1500, 1);
        fixture.drawer.OpenDrawer(payment); // not connected yet: nothing sent
        fixture.drawer.Button2Click();
        fixture.drawer.BitBtn16Click();
        fixture.drawer.BitBtn8Click();
        // Three kicks but only two commands: the payment came before the connect and sent nothing,
        // yet it is still in the kick log.
        QCOMPARE(readBytes(device, 10), kCommand + kCommand);

        QCOMPARE(kicks.size(), 3);
        const auto& [first, firstSent, firstLine] = kicks.at(0);
        QCOMPARE(first.cause, DrawerKick::Cause::Payment);
        QCOMPARE(first.household, "A-1");
        QCOMPARE(first.amount, int64_t(1500));
        QCOMPARE(firstSent, false);
        QCOMPARE(firstLine, "錢櫃未連線：未送出開櫃指令");
        // The two buttons send the same bytes and differ only in the cause text, which here tells
        // BitBtn16 from BitBtn8.
        QCOMPARE(std::get<0>(kicks.at(1)).causeText(), "開錢櫃");
        QCOMPARE(std::get<1>(kicks.at(1)), true);
        QCOMPARE(std::get<0>(kicks.at(2)).causeText(), "開啟");

        fixture.drawer.setKickLog(
            [](const DrawerKick&, bool, const QString&) { throw std::runtime_error("disk full"); });
        fixture.drawer.BitBtn16Click();
        QCOMPARE(readBytes(device, 5), kCommand);
        // The exception stays inside the press: the command has gone out, and the callback's
        // message ends up as the memo's last line.
        QCOMPARE(fixture.log().last(), "開櫃紀錄失敗：disk full");
    }
};

QTEST_MAIN(CashDrawerTest)
#include "CashDrawerTest.moc"
