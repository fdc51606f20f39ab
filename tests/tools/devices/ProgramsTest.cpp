/*
 * Starts the simulator programs as child processes and checks them from outside, by their output,
 * exit codes, files and the bytes they exchange. The card terminal and the door controller write
 * their address to a ready file, and their tests wait for it before they connect. Each of these
 * tests then sends one message, checks the answer, terminates the program and expects exit code 0.
 * The option and help tests need no connection, since there the program has to end by itself.
 */
#include "TerminalFrameCodec.h"

#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace devices;

namespace {

// The macro must expand to a string literal, as QStringLiteral takes nothing else. The device name
// card-terminal gives the program kestrum-card-terminal in that folder.
QString program(const QString& device) {
    return QStringLiteral(KESTRUM_DEVICES_PROGRAMS) + QStringLiteral("/kestrum-") + device;
}

// Waits for the simulator's ready file and returns what it says.
QString readyAddress(const QString& readyFile) {
    QString address;
    QDeadlineTimer deadline(5000);
    // A missing or still empty file counts as not ready. After five seconds the result is empty,
    // which callers have to check.
    while (address.isEmpty() && !deadline.hasExpired()) {
        QTest::qWait(20);
        QFile file(readyFile);
        if (file.open(QIODevice::ReadOnly))
            address = QString::fromUtf8(file.readAll()).trimmed();
    }
    return address;
}

QByteArray saleFrame() {
    // The text before the amount is 13 + 27 = 40 bytes, so the amount takes bytes 40 to 51 and the
    // time 52 to 63; spaces fill the rest up to 400.
    const QByteArray message =
        QByteArray("I      S01S03") + QByteArray(27, ' ') + "000000000250" + "250922143500";
    return TerminalFrameCodec::frame(message.leftJustified(400, ' '));
}

} // namespace

class ProgramsTest : public QObject {
    Q_OBJECT
private slots:
    void cardTerminalAnswersThroughItsLink();
    void doorControllerAnswersOnItsPort();
    void badOptionsEndTheProgram_data();
    void badOptionsEndTheProgram();
    void helpDescribesTheScript_data();
    void helpDescribesTheScript();
};

void ProgramsTest::cardTerminalAnswersThroughItsLink() {
    QTemporaryDir folder;
    const QString link = folder.filePath(QStringLiteral("terminal"));
    const QString ready = folder.filePath(QStringLiteral("terminal.ready"));
    const QString record = folder.filePath(QStringLiteral("terminal.log"));
    QProcess terminal;
    terminal.start(program(QStringLiteral("card-terminal")),
                   {QStringLiteral("--link"), link, QStringLiteral("--ready-file"), ready,
                    QStringLiteral("--record"), record, QStringLiteral("--delay"),
                    QStringLiteral("50"), QStringLiteral("--code"), QStringLiteral("0006")});
    const QString devicePath = readyAddress(ready);
    QVERIFY2(!devicePath.isEmpty(), terminal.readAllStandardError().constData());
    QCOMPARE(QFileInfo(link).symLinkTarget(), devicePath);

    {
        // The port has its own block so that it is closed before the program is told to stop.
        QSerialPort port(link);
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
        port.write(saleFrame());
        QByteArray received;
        // Serial data comes in pieces, so each poll adds to received until the two ACK bytes and
        // the 403-byte frame are there, 405 in all.
        QTRY_VERIFY_WITH_TIMEOUT((received += port.readAll()).size() >= 405, 3000);
        QCOMPARE(received.first(2), QByteArray("\x06\x06"));
        QCOMPARE(received.sliced(2 + 77, 4), QByteArray("0006"));
    }

    // On Unix this sends SIGTERM. NormalExit with code 0 shows that the program handles the
    // signal, since an unhandled one would count as a crash; the link has to be gone as well.
    terminal.terminate();
    QVERIFY(terminal.waitForFinished(3000));
    QCOMPARE(terminal.exitStatus(), QProcess::NormalExit);
    QCOMPARE(terminal.exitCode(), 0);
    QVERIFY(!QFileInfo(link).isSymLink());
    QVERIFY(terminal.readAllStandardOutput().contains("card terminal ready at /dev/pts/"));
    QFile log(record);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("received sale: card kind S, amount 000000000250"));
}

void ProgramsTest::doorControllerAnswersOnItsPort() {
    QTemporaryDir folder;
    const QString ready = folder.filePath(QStringLiteral("controller.ready"));
    QProcess controller;
    controller.start(
        program(QStringLiteral("door-controller")),
        {QStringLiteral("--ready-file"), ready, QStringLiteral("--refuse"), QStringLiteral("200")});
    // toUShort gives 0 for empty or non-numeric text, so a timeout and a bad address fail the same
    // check.
    const quint16 port = readyAddress(ready).toUShort();
    QVERIFY2(port != 0, controller.readAllStandardError().constData());

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(socket.waitForConnected(3000));
    // fromHex skips the spaces. The request is eleven bytes long, which matches the 0000000B in
    // it.
    socket.write(QByteArray::fromHex("0703 0000000B 0001 04 1A 04"));
    QByteArray reply;
    // TCP may split the reply, so this collects until 30 bytes are there or three seconds pass
    // without data.
    while (reply.size() < 30 && socket.waitForReadyRead(3000))
        reply += socket.readAll();
    QCOMPARE(reply.size(), 30);
    QCOMPARE(quint8(reply.at(8)), 200);

    controller.terminate();
    QVERIFY(controller.waitForFinished(3000));
    QCOMPARE(controller.exitCode(), 0);
    QVERIFY(controller.readAllStandardOutput().contains(
        QStringLiteral("door controller ready at 127.0.0.1 port %1").arg(port).toUtf8()));
}

// Bad options end with code 2, an unreadable records file with 1. Two rows sit right at a limit: a
// full reply has 30 bytes, so 30 is not short, and 0 would mean success, so it cannot refuse.
void ProgramsTest::badOptionsEndTheProgram_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("delay not a number")
        << "card-terminal" << QStringList{"--delay", "soon"} << 2 << "--delay takes a whole number";
    QTest::newRow("code of three")
        << "card-terminal" << QStringList{"--code", "000"} << 2 << "four characters";
    QTest::newRow("refuse and silent")
        << "door-controller" << QStringList{"--refuse", "3", "--silent"} << 2 << "choose one of";
    QTest::newRow("stall and garbage")
        << "door-controller" << QStringList{"--stall", "5", "--garbage"} << 2 << "choose one of";
    QTest::newRow("short reply too long")
        << "door-controller" << QStringList{"--short-reply", "30"} << 2 << "--short-reply takes";
    QTest::newRow("refuse with success")
        << "door-controller" << QStringList{"--refuse", "0"} << 2 << "--refuse takes";
    QTest::newRow("no records file")
        << "patrol-reader" << QStringList{"--records", "/nonexistent/r"} << 1
        << "cannot read records file";
}

void ProgramsTest::badOptionsEndTheProgram() {
    QFETCH(QString, device);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QProcess process;
    process.start(program(device), arguments);
    // A program that accepted the options and kept running would fail here after five seconds.
    QVERIFY(process.waitForFinished(5000));
    QTEST(process.exitCode(), "exitCode");
    const QString error = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(error.contains(message), qPrintable(error));
}

void ProgramsTest::helpDescribesTheScript_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("card terminal")
        << "card-terminal"
        << QStringList{"--code", "--restart-code", "--delay", "--no-ack", "--link"};
    QTest::newRow("cash drawer") << "cash-drawer"
                                 << QStringList{"--record", "--ready-file", "--link"};
    QTest::newRow("patrol reader")
        << "patrol-reader" << QStringList{"--records", "--answer-timeout", "--no-end", "--link"};
    QTest::newRow("door controller")
        << "door-controller"
        << QStringList{"--port", "--refuse", "--silent", "--short-reply", "--stall", "--garbage"};
}

void ProgramsTest::helpDescribesTheScript() {
    QFETCH(QString, device);
    QFETCH(QStringList, options);
    QProcess process;
    process.start(program(device), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(5000));
    // Asking for help is no error, so the code is 0 and the text is expected on standard output.
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& option : options)
        QVERIFY2(help.contains(option), qPrintable(option));
}

QTEST_GUILESS_MAIN(ProgramsTest)
#include "ProgramsTest.moc"
