/*
 * Checks the door controller's wire protocol layer by layer: the checksum and frame layout, the
 * reader that cuts a byte stream into requests, the decoding of a card user, the device that
 * answers, and at last the whole controller over TCP. Requests are laid out here byte by byte, so
 * that the codec and the reader are held against fixed offsets and not only against each other.
 * Most fault tests start from a good frame, change one byte and, where the checksum would hide the
 * fault, seal the frame again.
 */
#include "BackgroundDoorController.h"
#include "CardUser.h"
#include "ControllerFrameCodec.h"
#include "ControllerRequestReader.h"
#include "DoorControllerDevice.h"

#include <QTcpSocket>
#include <QtTest>

using namespace devices;

namespace {

using Codec = ControllerFrameCodec;

// With no payload this is the smallest frame, 11 bytes: lead 07 03, a four-byte length, a two-byte
// sequence, the command, the checksum and the trailer.
QByteArray countFrame(quint16 sequence) {
    return Codec::frame(sequence, Codec::CountUsersCommand, {});
}

// The write-user frame as the counter lays it out.
QByteArray writeUserFrame(quint16 sequence, quint32 userId, quint32 card, const QByteArray& name,
                          quint8 voice, const QByteArray& password) {
    // Two bytes short of the full 106, since the checksum and the trailer are appended last. What
    // is not set below stays zero, which the decoder demands of bytes 14-17 and 90-103.
    QByteArray frame(Codec::WriteUserLength - 2, '\0');
    // Lead 07 03, room for the length and the sequence, then command 07 at offset 8.
    frame.replace(0, 9, QByteArray::fromHex("070300000000000007"));
    Codec::writeNumber(frame, 2, 4, Codec::WriteUserLength);
    Codec::writeNumber(frame, 6, 2, sequence);
    Codec::writeNumber(frame, 9, 4, userId);
    frame[13] = 1;
    Codec::writeNumber(frame, 18, 4, card);
    // Replaces as many bytes as the name has, so the frame keeps its length and the later offsets
    // hold. The name must end before byte 74.
    frame.replace(32, name.size(), name);
    frame[74] = 1;
    frame[76] = 1;
    frame[79] = char(voice);
    frame[80] = 1;
    frame.replace(81, password.size(), password);
    // Must come after all fields are set, because the sum covers the 104 bytes before it.
    frame.append(Codec::checksum(frame));
    frame.append(Codec::Trailer);
    return frame;
}

// The name takes 10 bytes in UTF-8, offsets 32 to 41, and the password 6, offsets 81 to 86. The
// fault rows rely on the zeros that follow both.
QByteArray exampleUserFrame() {
    return writeUserFrame(1, 1234, 1234567, "測試test", 0, "864209");
}

// A fresh reader for each call, so no bytes are left over from another frame. Any number of
// requests but one gives a default-constructed request, which the caller's own comparisons have to
// tell apart.
ControllerRequest onlyRequest(const QByteArray& bytes) {
    ControllerRequestReader reader;
    const QList<ControllerRequest> requests = reader.feed(bytes);
    return requests.size() == 1 ? requests.front() : ControllerRequest{};
}

// Takes the frame by value, so the caller's copy stays good. The checksum is left as it was, which
// is itself a fault unless the byte is the trailer or resealed follows.
QByteArray withByte(QByteArray frame, qsizetype offset, char value) {
    frame[offset] = value;
    return frame;
}

// Fixes up the checksum after a change, so that only the change itself is wrong.
QByteArray resealed(QByteArray frame) {
    // The checksum is the last byte but one; neither it nor the trailer is part of the sum.
    frame[frame.size() - 2] = Codec::checksum(frame.first(frame.size() - 2));
    return frame;
}

// Reads exactly count bytes with the blocking calls the counter uses.
QByteArray readExactly(QTcpSocket& socket, qsizetype count, int timeoutMs = 2000) {
    // Gives back fewer bytes on a timeout or a closed connection, so callers check the size or the
    // content. Bytes beyond count stay in the socket for the next call.
    QByteArray bytes;
    QDeadlineTimer deadline(timeoutMs);
    while (bytes.size() < count && !deadline.hasExpired()) {
        // Waits only when nothing is buffered: waitForReadyRead waits for new data and could time
        // out with the wanted bytes already there.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        bytes += socket.read(count - bytes.size());
    }
    return bytes;
}

} // namespace

// Qt Test pairs each _data slot with the test of the same name and runs the test once per row.
// Each test builds its own reader, device or controller, so none depends on another having run.
class DoorControllerTest : public QObject {
    Q_OBJECT
private slots:
    void countFrameOfSequenceOne();
    void checksumWraps();
    void writeUserFrameIsRead();
    void userNameFields_data();
    void userNameFields();
    void userDataFaults_data();
    void userDataFaults();
    void readerFaults_data();
    void readerFaults();
    void readerWaitsForWholeFramesAndTakesSeveral();
    void countReplySpreadsTheCount_data();
    void countReplySpreadsTheCount();
    void scriptedAnswers_data();
    void scriptedAnswers();
    void brokenFrameIsAnsweredWithItsErrorCode();
    void exchangesOverLoopback();
};

// The expected checksum can be added up by hand: 07 + 03 + 0B + 01 + 04 = 1A.
void DoorControllerTest::countFrameOfSequenceOne() {
    QCOMPARE(countFrame(1).toHex(' '), QByteArray("07 03 00 00 00 0b 00 01 04 1a 04"));
    const ControllerRequest request = onlyRequest(countFrame(1));
    QCOMPARE(request.fault, ControllerRequest::NoFault);
    QCOMPARE(request.sequence, 1);
    QCOMPARE(request.command, Codec::CountUsersCommand);
}

// Both inputs add up to 0x1234, of which only the low byte 0x34 is kept: 18 times 0xFF plus 0x46,
// then 36 times 0x80 plus 0x34. Bytes of 0x80 and above must count as unsigned for this to hold.
void DoorControllerTest::checksumWraps() {
    QCOMPARE(quint8(Codec::checksum(QByteArray(0x12, char(0xFF)) + QByteArray(1, char(0x46)))),
             0x34);
    QCOMPARE(
        quint8(Codec::checksum(QByteArray(0x1234 / 0x80, char(0x80)) + QByteArray(1, char(0x34)))),
        0x34);
}

void DoorControllerTest::writeUserFrameIsRead() {
    const QByteArray frame = exampleUserFrame();
    QCOMPARE(frame.size(), 106);
    // Numbers go high byte first: length 106 is 6A, user 1234 is 04 D2 at offset 9, and card
    // 1234567 is 12 D6 87, ending at offset 21.
    QCOMPARE(frame.first(22).toHex(' '),
             QByteArray("07 03 00 00 00 6a 00 01 07 00 00 04 d2 01 00 00 00 00 00 12 d6 87"));
    const ControllerRequest request = onlyRequest(frame);
    QCOMPARE(request.fault, ControllerRequest::NoFault);
    QString fault;
    const std::optional<CardUser> user = CardUser::fromWriteData(request.data(), &fault);
    QVERIFY2(user, qPrintable(fault));
    QCOMPARE(user->userId, 1234u);
    QCOMPARE(user->cardNumber, 1234567u);
    QCOMPARE(user->name, QStringLiteral("測試test"));
    QCOMPARE(user->voiceKind, 0);
    QCOMPARE(user->password, QStringLiteral("864209"));
}

// The limits of the text fields: a name of 31 bytes fills offsets 32 to 62 and a password of 8
// fills 81 to 88, both without a zero inside; empty ones must decode to empty strings.
void DoorControllerTest::userNameFields_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("31 bytes, no zero") << QByteArray(31, 'n') << QByteArray("12345678");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void DoorControllerTest::userNameFields() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, password);
    QString fault;
    const ControllerRequest request = onlyRequest(writeUserFrame(2, 1, 2, name, 3, password));
    const std::optional<CardUser> user = CardUser::fromWriteData(request.data(), &fault);
    QVERIFY2(user, qPrintable(fault));
    QCOMPARE(user->name, QString::fromUtf8(name));
    QCOMPARE(user->password, QString::fromUtf8(password));
    QCOMPARE(user->voiceKind, 3);
}

// Offsets count from the start of the frame, as do those in the fault texts. Byte 60 lies behind
// the zero that ends the name, and byte 88 behind the zero at 87 that ends the password, so stray
// text there is refused.
void DoorControllerTest::userDataFaults_data() {
    QTest::addColumn<qsizetype>("offset");
    QTest::addColumn<char>("value");
    QTest::addColumn<QString>("fault");
    QTest::newRow("byte 13") << qsizetype(13) << '\x02' << "bytes 13-13 must each be 1";
    QTest::newRow("card high bytes") << qsizetype(15) << '\x01' << "bytes 14-17 must each be 0";
    QTest::newRow("byte 74") << qsizetype(74) << '\x00' << "bytes 74-74 must each be 1";
    QTest::newRow("byte 80") << qsizetype(80) << '\x00' << "bytes 80-80 must each be 1";
    QTest::newRow("tail") << qsizetype(103) << '\x01' << "bytes 90-103 must each be 0";
    QTest::newRow("voice 4") << qsizetype(79) << '\x04' << "voice kind 4";
    QTest::newRow("after the name") << qsizetype(60) << 'x' << "a name or password field";
    QTest::newRow("after the password") << qsizetype(88) << '9' << "a name or password field";
}

void DoorControllerTest::userDataFaults() {
    QFETCH(qsizetype, offset);
    QFETCH(char, value);
    QFETCH(QString, fault);
    // Sealed again so that the reader passes the frame and the fault is left for CardUser to find.
    const QByteArray frame = resealed(withByte(exampleUserFrame(), offset, value));
    const ControllerRequest request = onlyRequest(frame);
    QCOMPARE(request.fault, ControllerRequest::NoFault);
    QString found;
    QVERIFY(!CardUser::fromWriteData(request.data(), &found));
    QVERIFY2(found.startsWith(fault), qPrintable(found));

    // The same request given to the device must be refused with BadUserData in byte 8, the reply's
    // result, and must store no user.
    DoorControllerDevice device;
    const std::optional<DeviceOutput> reply = device.handle(request);
    QVERIFY(reply);
    QCOMPARE(quint8(reply->bytes.at(8)), quint8(ControllerRequest::BadUserData));
    QVERIFY(device.users().isEmpty());
}

// The lead and length rows keep the old checksum, so they also show that those faults are reported
// ahead of a checksum mismatch. The expected 1E is 07 + 03 + 0B + 05 + 04.
void DoorControllerTest::readerFaults_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("text");
    const QByteArray count = countFrame(5);
    QTest::newRow("lead") << withByte(count, 1, 0x02) << int(ControllerRequest::BadLead)
                          << "frame starts 07 02";
    QTest::newRow("length below 11")
        << withByte(count, 5, 0x0A) << int(ControllerRequest::BadLength) << "length field 10";
    // A 1 in byte 3 makes the length 0x0001000B, 65547. The reader must report it at once and not
    // wait for that many bytes.
    QTest::newRow("length far too long")
        << withByte(count, 3, 0x01) << int(ControllerRequest::BadLength) << "length field 65547";
    QTest::newRow("checksum") << withByte(count, 9, 0x1B) << int(ControllerRequest::BadChecksum)
                              << "checksum 1B, expected 1E";
    QTest::newRow("trailer") << withByte(count, 10, 0x05) << int(ControllerRequest::BadTrailer)
                             << "trailer 05";
    // Needs a matching checksum, or the reader would report that instead of the command.
    QTest::newRow("unknown command")
        << resealed(withByte(count, 8, 0x09)) << int(ControllerRequest::UnknownCommand)
        << "unknown command 09";
    // 95 zero bytes on top of the 11 of an empty frame make 106, the length of a write-user frame.
    QTest::newRow("count in a long frame")
        << Codec::frame(5, Codec::CountUsersCommand, QByteArray(95, '\0'))
        << int(ControllerRequest::BadLength) << "command 04 in a frame of 106 bytes instead of 11";
    QTest::newRow("write in a short frame")
        << Codec::frame(5, Codec::WriteUserCommand, {}) << int(ControllerRequest::BadLength)
        << "command 07 in a frame of 11 bytes instead of 106";
}

void DoorControllerTest::readerFaults() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, fault);
    QFETCH(QString, text);
    const ControllerRequest request = onlyRequest(bytes);
    QCOMPARE(int(request.fault), fault);
    QVERIFY2(request.faultText.startsWith(text), qPrintable(request.faultText));
    // The sequence number is read even from a broken frame, so a reply can still carry it.
    QCOMPARE(request.sequence, 5);
}

void DoorControllerTest::readerWaitsForWholeFramesAndTakesSeveral() {
    ControllerRequestReader reader;
    // 106 and 11 bytes, 117 in all. The first 100 end inside the user frame; the other 17 complete
    // it and bring the whole count frame.
    const QByteArray bytes = exampleUserFrame() + countFrame(2);
    QVERIFY(reader.feed(bytes.first(100)).isEmpty());
    QVERIFY(reader.hasPartial());
    const QList<ControllerRequest> requests = reader.feed(bytes.sliced(100));
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).command, Codec::WriteUserCommand);
    QCOMPARE(requests.at(1).sequence, 2);
    QVERIFY(!reader.hasPartial());
}

// The count is the sum of four bytes, filled one after another up to 255: 300 is FF 2D, since 255
// + 45 = 300. The most that fits is 4 times 255, 1020, and a larger count stays there.
void DoorControllerTest::countReplySpreadsTheCount_data() {
    QTest::addColumn<int>("users");
    QTest::addColumn<QByteArray>("countBytes");
    QTest::newRow("none") << 0 << QByteArray::fromHex("00000000");
    QTest::newRow("45") << 45 << QByteArray::fromHex("2D000000");
    QTest::newRow("300") << 300 << QByteArray::fromHex("FF2D0000");
    QTest::newRow("1020") << 1020 << QByteArray::fromHex("FFFFFFFF");
    QTest::newRow("beyond what fits") << 2000 << QByteArray::fromHex("FFFFFFFF");
}

void DoorControllerTest::countReplySpreadsTheCount() {
    QFETCH(int, users);
    QFETCH(QByteArray, countBytes);
    const QByteArray reply = DoorControllerDevice::reply(9, Codec::CountUsersCommand, 0, users);
    QCOMPARE(reply.size(), 30);
    QCOMPARE(reply.sliced(20, 4), countBytes);
    // Sequence 9 in two bytes, then the result 0 where a request has its command.
    QCOMPARE(reply.sliced(6, 3), QByteArray::fromHex("000900"));
    QCOMPARE(reply.at(28), Codec::checksum(reply.first(28)));
    QCOMPARE(reply.back(), Codec::Trailer);
}

// Short and stalled replies come after the user has been stored, so the counter may see a failure
// although the write took effect. The two differ only in whether the device hangs up.
void DoorControllerTest::scriptedAnswers_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("replyLength"); // -1: no reply
    QTest::addColumn<QByteArray>("replyStart");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("hangUp");
    QTest::addColumn<int>("usersAfter");
    const QByteArray frameStart = QByteArray::fromHex("0703");
    QTest::newRow("answer") << int(ControllerScript::Mode::Answer) << 22 << frameStart << 0 << false
                            << 1;
    QTest::newRow("refuse 200") << int(ControllerScript::Mode::Refuse) << 22 << frameStart << 200
                                << false << 0;
    QTest::newRow("silent") << int(ControllerScript::Mode::Silent) << -1 << QByteArray() << 0
                            << false << 0;
    QTest::newRow("short") << int(ControllerScript::Mode::ShortReply) << 10 << frameStart << 0
                           << true << 1;
    QTest::newRow("stall") << int(ControllerScript::Mode::Stall) << 10 << frameStart << 0 << false
                           << 1;
    QTest::newRow("garbage") << int(ControllerScript::Mode::Garbage) << 22 << QByteArray(2, '\0')
                             << 0 << false << 0;
}

void DoorControllerTest::scriptedAnswers() {
    QFETCH(int, mode);
    QFETCH(int, replyLength);
    QFETCH(QByteArray, replyStart);
    QFETCH(int, result);
    QFETCH(bool, hangUp);
    QFETCH(int, usersAfter);
    // One script serves all rows: 200 is the result that Refuse sends, and 10 the length at which
    // ShortReply and Stall cut the reply.
    DoorControllerDevice device({ControllerScript::Mode(mode), 200, 10});
    const std::optional<DeviceOutput> reply = device.handle(onlyRequest(exampleUserFrame()));
    QCOMPARE(reply ? int(reply->bytes.size()) : -1, replyLength);
    if (reply) {
        QVERIFY(reply->bytes.startsWith(replyStart));
        // Byte 8 can be read in the cut replies too, as they are 10 bytes long.
        QCOMPARE(quint8(reply->bytes.at(8)), quint8(result));
        QCOMPARE(reply->closeAfter, hangUp);
    }
    QCOMPARE(device.users().size(), usersAfter);
    // The request is recorded in each mode, even when it is not answered.
    QCOMPARE(device.requests().size(), 1);
}

void DoorControllerTest::brokenFrameIsAnsweredWithItsErrorCode() {
    // Gathers what the device reports, to be searched below for the password's digits as
    // hexadecimal bytes.
    QStringList notes;
    DoorControllerDevice device({}, [&](const QString& note) { notes << note; });
    const std::optional<DeviceOutput> reply =
        device.handle(onlyRequest(withByte(exampleUserFrame(), 104, 0x00)));
    QVERIFY(reply);
    QCOMPARE(reply->bytes.size(), 22);
    QCOMPARE(quint8(reply->bytes.at(8)), quint8(ControllerRequest::BadChecksum));
    QCOMPARE(device.faults().size(), 1);
    // The door password never reaches the record, even from a broken frame.
    QVERIFY(!notes.join(QLatin1Char('\n')).contains(QStringLiteral("38 36 34 32 30 39")));
    QVERIFY(device.users().isEmpty());
}

void DoorControllerTest::exchangesOverLoopback() {
    // The test blocks in socket waits without running an event loop, so the controller has to
    // answer independently of this thread.
    BackgroundDoorController controller;
    QVERIFY(controller.port() != 0);
    const auto connected = [&](QTcpSocket& socket) {
        socket.connectToHost(QHostAddress::LocalHost, controller.port());
        return socket.waitForConnected(3000);
    };

    QTcpSocket socket;
    QVERIFY(connected(socket));
    socket.write(exampleUserFrame());
    QByteArray reply = readExactly(socket, 22);
    QCOMPARE(reply.size(), 22);
    QCOMPARE(reply.at(8), '\0');
    socket.write(countFrame(2));
    reply = readExactly(socket, 30);
    QCOMPARE(reply.size(), 30);
    // One user is stored by now, the one written just before.
    QCOMPARE(reply.sliced(20, 4), QByteArray::fromHex("01000000"));
    QCOMPARE(controller.users().value(1234).name, QStringLiteral("測試test"));

    // A new script applies to the connection already open. The earlier replies have been read to
    // the end, so the silent step below finds no bytes left over from them.
    controller.setScript({ControllerScript::Mode::Refuse, 200, 0});
    socket.write(countFrame(3));
    QCOMPARE(quint8(readExactly(socket, 30).at(8)), 200);

    controller.setScript({ControllerScript::Mode::Silent, 0, 0});
    socket.write(countFrame(4));
    // Only 300 ms, because here the wait is meant to run out.
    QVERIFY(readExactly(socket, 30, 300).isEmpty());

    controller.setScript({ControllerScript::Mode::ShortReply, 0, 10});
    QTcpSocket second;
    QVERIFY(connected(second));
    second.write(countFrame(5));
    QCOMPARE(readExactly(second, 30).size(), 10);
    // The state is checked first because waitForDisconnected returns false on a socket that is
    // already closed.
    QVERIFY(second.state() == QAbstractSocket::UnconnectedState ||
            second.waitForDisconnected(2000));
    // One write and four counts, the unanswered one included, over two connections.
    QCOMPARE(controller.requests().size(), 5);
    QCOMPARE(controller.connectionsAccepted(), 2);
    QVERIFY(!controller.recordedLines().join(QLatin1Char('\n')).contains(QStringLiteral("864209")));
}

QTEST_GUILESS_MAIN(DoorControllerTest)
#include "DoorControllerTest.moc"
