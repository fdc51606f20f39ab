/*
 * Checks the simulated card terminal layer by layer. Messages built by the helpers are wrapped by
 * TerminalFrameCodec, found again in the byte stream by TerminalInputReader, read by
 * TerminalRequest and answered through TerminalReply. TerminalDevice covers the whole path from
 * received bytes to answer and returns its outputs with delays attached, so its tests need neither
 * a port nor real waiting. The last test sends a sale through the pseudo terminal of
 * TerminalSimulator, where the ACK pair and the delayed reply arrive in real time.
 */
#include "TerminalDevice.h"
#include "TerminalFrameCodec.h"
#include "TerminalInputReader.h"
#include "TerminalReply.h"
#include "TerminalRequest.h"
#include "TerminalSimulator.h"

#include <QSerialPort>
#include <QtTest>

using namespace devices;

namespace {

// The sale message as the counter lays it out.
QByteArray saleMessage(char cardKind, const QByteArray& amountText, const QByteArray& sentAt) {
    // Bytes 0 to 9 name the request, 10 is the card kind, 11 and 12 hold 03, spaces follow up to
    // 39, the amount takes 40 to 51 and the time 52 to 63. rightJustified pads but does not cut,
    // so a 13-digit amount pushes the time on by one byte.
    QByteArray message = "I      S01";
    message += cardKind;
    message += "03";
    message += QByteArray(27, ' ');
    message += amountText.rightJustified(12, '0');
    message += sentAt;
    return message.leftJustified(TerminalFrameCodec::MessageLength, ' ');
}

QByteArray restartMessage() {
    return QByteArray("I       99").leftJustified(400, ' ');
}

QByteArray saleFrame() {
    return TerminalFrameCodec::frame(saleMessage('N', "1500", "250922143500"));
}

// Two seconds after the 14:35:00 in the requests, so a test can tell the reply's own time from an
// echoed one.
const QDateTime ReplyTime(QDate(2025, 9, 22), QTime(14, 35, 2));

} // namespace

class TerminalTest : public QObject {
    Q_OBJECT
private slots:
    void restartFrameHasCheckByte6A();
    void checkByteIsXorOfMessageAndEtx();
    void readerDropsBrokenInput_data();
    void readerDropsBrokenInput();
    void readerJoinsPiecesAndFindsAckPairs();
    void readerReportsFrameCutShort();
    void requestIsRead_data();
    void requestIsRead();
    void requestFaults_data();
    void requestFaults();
    void replyCarriesCodeWhereTheCounterReadsIt_data();
    void replyCarriesCodeWhereTheCounterReadsIt();
    void saleIsAnsweredWithAckThenDelayedReply();
    void saleCodesGoInTurnAndTheLastRepeats();
    void restartIsAnsweredWithRestartCode();
    void withoutAckOnlyTheReplyGoesOut();
    void brokenFrameIsNotAnswered();
    void saleOverPseudoTerminal();
};

void TerminalTest::restartFrameHasCheckByte6A() {
    const QByteArray frame = TerminalFrameCodec::frame(restartMessage());
    QCOMPARE(frame.size(), 403);
    QCOMPARE(frame.front(), '\x02');
    QCOMPARE(frame.at(401), '\x03');
    QCOMPARE(quint8(frame.back()), 0x6A);
}

// An empty message gives 03, the ETX alone, so STX does not count towards the check byte. Two
// equal bytes cancel and give 03 again.
void TerminalTest::checkByteIsXorOfMessageAndEtx() {
    QCOMPARE(TerminalFrameCodec::checkByte(""), '\x03');
    QCOMPARE(TerminalFrameCodec::checkByte("\x41"), char(0x41 ^ 0x03));
    QCOMPARE(TerminalFrameCodec::checkByte("\x41\x41"), '\x03');
}

void TerminalTest::readerDropsBrokenInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");
    const QByteArray good = saleFrame();
    QByteArray noEtx = good;
    // STX sits at 0 and the message at 1 to 400, which puts ETX at 401 and the check byte at 402.
    // X is 0x58, the value the fault text quotes; for the check byte one flipped bit is enough.
    noEtx[401] = 'X';
    QByteArray badCheck = good;
    badCheck[402] = char(badCheck[402] ^ 0x01);
    QTest::newRow("no STX") << QByteArray("hello") << "5 bytes without STX";
    QTest::newRow("no ETX") << noEtx << "no ETX after the 400 message bytes (found 0x58)";
    QTest::newRow("check byte") << badCheck << "check byte";
    QTest::newRow("single ACK") << QByteArray("\x06\x41") << "a single ACK byte";
}

void TerminalTest::readerDropsBrokenInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    TerminalInputReader reader;
    const QList<TerminalInput> inputs = reader.feed(bytes + saleFrame());
    // At least two and not exactly two, because broken bytes may give more than one fault. The
    // checks below therefore look at the first and the last input.
    QVERIFY(inputs.size() >= 2);
    QCOMPARE(inputs.front().kind, TerminalInput::Kind::Fault);
    QVERIFY2(inputs.front().fault.startsWith(fault), qPrintable(inputs.front().fault));
    // Reading picks up again: the good frame behind the broken bytes still counts.
    QCOMPARE(inputs.back().kind, TerminalInput::Kind::Frame);
    QCOMPARE(inputs.back().message, saleFrame().sliced(1, 400));
    QVERIFY(!reader.hasPartial());
}

void TerminalTest::readerJoinsPiecesAndFindsAckPairs() {
    TerminalInputReader reader;
    const QByteArray bytes = TerminalFrameCodec::ackPair() + saleFrame();
    QList<TerminalInput> inputs;
    // The 405 bytes go in as 57 pieces of seven and a last one of six; qMin keeps sliced within
    // the array. The first piece already mixes the ACK pair with the start of the frame.
    for (qsizetype at = 0; at < bytes.size(); at += 7)
        inputs += reader.feed(bytes.sliced(at, qMin<qsizetype>(7, bytes.size() - at)));
    QCOMPARE(inputs.size(), 2);
    QCOMPARE(inputs.at(0).kind, TerminalInput::Kind::AckPair);
    QCOMPARE(inputs.at(1).kind, TerminalInput::Kind::Frame);
}

void TerminalTest::readerReportsFrameCutShort() {
    TerminalInputReader reader;
    // Nothing is reported yet, since the rest could still come. flushPartial turns the 300 bytes
    // held, STX included, into a fault and empties the reader.
    QVERIFY(reader.feed(saleFrame().first(300)).isEmpty());
    QVERIFY(reader.hasPartial());
    const QList<TerminalInput> inputs = reader.flushPartial();
    QCOMPARE(inputs.size(), 1);
    QVERIFY(inputs.front().fault.startsWith(QStringLiteral("incomplete frame: 300 bytes")));
    QVERIFY(!reader.hasPartial());
}

void TerminalTest::requestIsRead_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<char>("cardKind");
    QTest::addColumn<QByteArray>("amount");
    QTest::addColumn<QByteArray>("sentAt");
    const auto sale = int(TerminalRequest::Kind::Sale);
    QTest::newRow("credit card 1500") << saleMessage('N', "1500", "250922143500") << sale << 'N'
                                      << QByteArray("000000001500") << QByteArray("250922143500");
    QTest::newRow("SmartPay") << saleMessage('S', "99", "250101000000") << sale << 'S'
                              << QByteArray("000000000099") << QByteArray("250101000000");
    // The zeros go in front of the sign, so -100 becomes 00000000-100, and the parser hands the
    // amount on as text.
    QTest::newRow("negative amount") << saleMessage('N', "-100", "250922143500") << sale << 'N'
                                     << QByteArray("00000000-100") << QByteArray("250922143500");
    // Thirteen digits fill bytes 40 to 52 and move the time to 53, so the parser cannot split
    // amount and time at a fixed position.
    QTest::newRow("amount longer than 12")
        << saleMessage('N', "1234567890123", "250922235959") << sale << 'N'
        << QByteArray("1234567890123") << QByteArray("250922235959");
    QTest::newRow("restart") << restartMessage() << int(TerminalRequest::Kind::Restart) << ' '
                             << QByteArray() << QByteArray();
}

void TerminalTest::requestIsRead() {
    QFETCH(QByteArray, message);
    QCOMPARE(message.size(), 400);
    const TerminalRequest request = TerminalRequest::parse(message);
    QVERIFY2(request.fault.isEmpty(), qPrintable(request.fault));
    QTEST(int(request.kind), "kind");
    QTEST(request.cardKind, "cardKind");
    QTEST(request.amountText, "amount");
    QTEST(request.sentAt, "sentAt");
}

void TerminalTest::requestFaults_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("fault");
    QByteArray notThree = saleMessage('N', "1500", "250922143500");
    notThree.replace(11, 2, "04");
    QByteArray dirty = saleMessage('N', "1500", "250922143500");
    dirty[200] = 'x';
    QTest::newRow("short") << QByteArray("I       99") << "message of 10 bytes";
    QTest::newRow("unknown") << QByteArray("I      S02").leftJustified(400, ' ')
                             << "unknown request";
    QTest::newRow("card kind") << saleMessage('X', "1500", "250922143500") << "card kind 'X'";
    QTest::newRow("not 03") << notThree << "bytes 11-12";
    QTest::newRow("bad time") << saleMessage('N', "1500", "251322143500")
                              << "time \"251322143500\"";
    // An empty amount is padded to twelve zeros, which would read as a number, so the field is
    // blanked with spaces afterwards.
    QTest::newRow("no amount")
        << saleMessage('N', "", "250922143500").replace(40, 12, "            ")
        << "no amount and time";
    QTest::newRow("trailing junk") << dirty << "the amount and time are not followed";
    // One character in the very last byte is enough: a restart must be followed by spaces right to
    // the end.
    QTest::newRow("restart with junk")
        << restartMessage().replace(399, 1, "x") << "unknown request";
}

void TerminalTest::requestFaults() {
    QFETCH(QByteArray, message);
    QFETCH(QString, fault);
    const TerminalRequest request = TerminalRequest::parse(message);
    QCOMPARE(request.kind, TerminalRequest::Kind::Invalid);
    QVERIFY2(request.fault.startsWith(fault), qPrintable(request.fault));
}

// The 7 that the test passes to saleMessage shows up as 000007 for the approved code 0000; the
// other two codes leave six spaces there.
void TerminalTest::replyCarriesCodeWhereTheCounterReadsIt_data() {
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("approval");
    QTest::newRow("approved") << QByteArray("0000") << QByteArray("000007");
    QTest::newRow("stopped by the customer") << QByteArray("0006") << QByteArray("      ");
    QTest::newRow("unknown code") << QByteArray("9999") << QByteArray("      ");
}

void TerminalTest::replyCarriesCodeWhereTheCounterReadsIt() {
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, approval);
    const TerminalRequest request =
        TerminalRequest::parse(saleMessage('S', "1500", "250922143500"));
    const QByteArray frame =
        TerminalFrameCodec::frame(TerminalReply::saleMessage(request, code, 7, ReplyTime));
    QCOMPARE(frame.size(), 403);
    // Positions in the frame are one higher than in the message because of STX: the code at 77 is
    // message byte 76, and the amount at 41 is byte 40.
    QCOMPARE(frame.sliced(77, 4), code);
    QCOMPARE(frame.sliced(1, 10), QByteArray("O      S01"));
    QCOMPARE(frame.at(11), 'S');
    QCOMPARE(frame.sliced(41, 12), QByteArray("000000001500"));
    // The time is ReplyTime, ending in 02, and not the one from the request, which ends in 00.
    QCOMPARE(frame.sliced(53, 12), QByteArray("250922143502"));
    QCOMPARE(frame.sliced(65, 6), approval);
    TerminalInputReader reader;
    const QList<TerminalInput> inputs = reader.feed(frame);
    QCOMPARE(inputs.size(), 1);
    QCOMPARE(inputs.front().kind, TerminalInput::Kind::Frame);
}

void TerminalTest::saleIsAnsweredWithAckThenDelayedReply() {
    QStringList notes;
    TerminalDevice device({{"0000"}, "0000", 2500, true}, [&](const QString& n) { notes << n; });
    const QList<DeviceOutput> outputs = device.receive(saleFrame(), ReplyTime);
    // The delay comes back as a number for the caller to act on, so 2500 ms cost this test no
    // time.
    QCOMPARE(outputs.size(), 2);
    QCOMPARE(outputs.at(0).bytes, QByteArray("\x06\x06"));
    QCOMPARE(outputs.at(0).delayMs, 0);
    QCOMPARE(outputs.at(1).delayMs, 2500);
    QCOMPARE(outputs.at(1).bytes.sliced(77, 4), QByteArray("0000"));
    QCOMPARE(device.requests().size(), 1);
    QCOMPARE(device.requests().front().amountText, QByteArray("000000001500"));
    QVERIFY(notes.contains(
        QStringLiteral("received sale: card kind N, amount 000000001500, sent at 250922143500")));
    // The counter's ACK pair closes the exchange: it is counted and gets no answer.
    QVERIFY(device.receive(TerminalFrameCodec::ackPair(), ReplyTime).isEmpty());
    QCOMPARE(device.ackPairsReceived(), 1);
}

// Three codes serve five sales, so the fourth and fifth get the third code again. back() picks the
// reply, as the ACK pair comes before it.
void TerminalTest::saleCodesGoInTurnAndTheLastRepeats() {
    TerminalDevice device({{"0006", "0001", "0000"}, "0000", 0, true});
    QByteArrayList codes;
    for (int sale = 0; sale < 5; ++sale)
        codes << device.receive(saleFrame(), ReplyTime).back().bytes.sliced(77, 4);
    QCOMPARE(codes, (QByteArrayList{"0006", "0001", "0000", "0000", "0000"}));
}

void TerminalTest::restartIsAnsweredWithRestartCode() {
    TerminalDevice device({{"0006"}, "0005", 100, true});
    const QList<DeviceOutput> outputs =
        device.receive(TerminalFrameCodec::frame(restartMessage()), ReplyTime);
    QCOMPARE(outputs.size(), 2);
    QCOMPARE(outputs.back().bytes.sliced(1, 10), QByteArray("O       99"));
    QCOMPARE(outputs.back().bytes.sliced(77, 4), QByteArray("0005"));
    QCOMPARE(device.requests().front().kind, TerminalRequest::Kind::Restart);
}

void TerminalTest::withoutAckOnlyTheReplyGoesOut() {
    TerminalDevice device({{"0000"}, "0000", 10, false});
    const QList<DeviceOutput> outputs = device.receive(saleFrame(), ReplyTime);
    QCOMPARE(outputs.size(), 1);
    QCOMPARE(outputs.front().bytes.front(), '\x02');
}

void TerminalTest::brokenFrameIsNotAnswered() {
    TerminalDevice device;
    QByteArray frame = saleFrame();
    frame[402] = char(frame[402] ^ 0x40);
    QVERIFY(device.receive(frame, ReplyTime).isEmpty());
    QVERIFY(device.receive(saleFrame().first(100), ReplyTime).isEmpty());
    // The 100-byte piece is held as an unfinished frame and becomes a fault only when lineQuiet is
    // called. The frame with the changed check byte is the other of the two faults.
    device.lineQuiet();
    QCOMPARE(device.faults().size(), 2);
    QVERIFY(device.requests().isEmpty());
}

void TerminalTest::saleOverPseudoTerminal() {
    TerminalSimulator terminal({{"0006"}, "0000", 150, true});
    QSerialPort port(terminal.devicePath());
    port.setBaudRate(QSerialPort::Baud9600);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));

    port.write(saleFrame());
    QByteArray received;
    // Each poll runs the event loop, so that port and simulator can exchange bytes. The wait ends
    // with the ACK pair, and the exact comparison after it would fail if reply bytes had come
    // along without the 150 ms delay.
    QTRY_VERIFY_WITH_TIMEOUT((received += port.readAll()).size() >= 2, 2000);
    QCOMPARE(received, QByteArray("\x06\x06")); // the reply waits for its delay
    QTRY_VERIFY_WITH_TIMEOUT((received += port.readAll()).size() >= 2 + 403, 2000);
    QCOMPARE(received.size(), 2 + 403);
    // With the two ACK bytes dropped, the positions below count from STX again.
    const QByteArray reply = received.sliced(2);
    QCOMPARE(reply.front(), '\x02');
    QCOMPARE(reply.sliced(77, 4), QByteArray("0006"));
    QCOMPARE(reply.back(), TerminalFrameCodec::checkByte(reply.sliced(1, 400)));

    port.write(TerminalFrameCodec::ackPair());
    QTRY_COMPARE_WITH_TIMEOUT(terminal.device().ackPairsReceived(), 1, 2000);
    QCOMPARE(terminal.device().requests().size(), 1);
    QCOMPARE(terminal.sentBytes(), received);
    QVERIFY(terminal.recorder().lines().contains(
        QStringLiteral("sent reply frame, response code 0006")));
}

QTEST_GUILESS_MAIN(TerminalTest)
#include "TerminalTest.moc"
