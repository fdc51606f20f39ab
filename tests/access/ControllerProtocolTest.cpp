/*
 * Pins down the bytes sent to and read from the card controller, and the rules for its address,
 * without opening a connection. ControllerFrame builds a command, wraps it with a sequence number
 * and renders it for the log; ControllerReply takes the command's code and the answer and yields
 * the text for the operator. Frames and replies share a shape: 07 03 first, the total length in
 * byte 5, and at the end a one-byte sum of what comes before it, then 04. Expected frames are
 * literal hex, so a change in the encoder cannot move both sides of a comparison. Each slot ending
 * in _data supplies the rows for the slot of the same name.
 */
#include "access/ControllerAddress.h"
#include "access/ControllerFrame.h"
#include "access/ControllerReply.h"
#include "access/ControllerUser.h"
#include "platform/sys/HexDump.h"
#include "support/ThrownText.h"

#include <QTest>

namespace {

// Takes the array by value, so changing a byte leaves the caller's constant as it was. The offset
// must lie inside the array.
QByteArray withByte(QByteArray bytes, qsizetype offset, char value) {
    bytes[offset] = value;
    return bytes;
}

// A valid 30-byte reply (0x1E in byte 5). Bytes 20 to 23 hold the count as 00 00 01 2C, and 1 + 44
// gives 45. The sum 07+03+1E+01+04+01+2C is 0x5A, the last byte but one. The damaged replies
// further down start from this one.
const QByteArray CountReply45 =
    QByteArray::fromHex("07030000001E00010004000000000000000000000000012C000000005A04");

} // namespace

class ControllerProtocolTest : public QObject {
    Q_OBJECT

private slots:
    void countFrames_data() {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QByteArray>("expected");
        // The frame is 11 bytes long, hence 0B. Its checksum covers the header too:
        // 07+03+0B+00+01+04 = 1A.
        QTest::newRow("sequence 1") << 1 << QByteArray::fromHex("07030000000B0001041A04");
        QTest::newRow("sequence 2") << 2 << QByteArray::fromHex("07030000000B0002041B04");
        // The largest sequence fills both of its bytes, and the sum 0x217 keeps its low byte, 17.
        QTest::newRow("sequence 65535") << 65535 << QByteArray::fromHex("07030000000BFFFF041704");
    }
    void countFrames() {
        QFETCH(int, sequence);
        QFETCH(QByteArray, expected);
        const QByteArray frame =
            ControllerFrame::frame(quint16(sequence), ControllerFrame::countUsers());
        QCOMPARE(frame.toHex(' '), expected.toHex(' '));
        // This command carries no password, so the log text must equal the plain dump with nothing
        // masked.
        QCOMPARE(ControllerFrame::logText(frame), HexDump(expected));
    }

    void userFrames_data() {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<qint64>("userId");
        QTest::addColumn<qint64>("cardNo");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<int>("voiceKind");
        QTest::addColumn<QString>("userPwd");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("note");
        // The parts add up to 106 bytes, the 6A in byte 5: 9 of header, 4 user ID, 1 fixed, 8 card
        // number, 10 zeros, 31 name, 11 zeros, 7 with the voice kind, 8 password, 15 zeros,
        // checksum and trailer. Numbers go high byte first, so 1234 is 00 00 04 D2. The name is
        // UTF-8, three bytes for each Chinese character here.
        QTest::newRow("worked example")
            << 1 << qint64(1234) << qint64(1234567) << "測試test" << 0 << "864209"
            << QByteArray::fromHex("07030000006A000107" // header
                                   "000004D2"           // user ID
                                   "01"
                                   "000000000012D687" // card number
                                   "00000000000000000000"
                                   "E6B8ACE8A9A674657374000000000000000000000000000000000000000000"
                                   "0000000000000000000000"
                                   "01000100000001"   // fixed bytes and voice kind
                                   "3836343230390000" // password
                                   "000000000000000000000000000000"
                                   "4304") // checksum, trailer
            << "";
        // Ten three-byte characters and one letter fill the 31 name bytes exactly, so there is no
        // closing zero and no note. The password likewise uses its full 8 bytes. Both numbers
        // stand at the upper limit that writeUser accepts.
        QTest::newRow("31-byte name, largest numbers, sequence 65535")
            << 65535 << qint64(4294967295) << qint64(4294967295) << "測試測試測試測試測試A" << 3
            << "12345678"
            << QByteArray::fromHex("07030000006AFFFF07"
                                   "FFFFFFFF"
                                   "01"
                                   "00000000FFFFFFFF"
                                   "00000000000000000000"
                                   "E6B8ACE8A9A6E6B8ACE8A9A6E6B8ACE8A9A6E6B8ACE8A9A6E6B8ACE8A9A641"
                                   "0000000000000000000000"
                                   "01000100000301"
                                   "3132333435363738"
                                   "000000000000000000000000000000"
                                   "E204")
            << "";
        // Empty texts still take their full width as zeros, which keeps later fields at their
        // offsets. Sequence 300 is 01 2C, showing the high byte first.
        QTest::newRow("empty name and password")
            << 300 << qint64(0) << qint64(0) << "" << 2 << ""
            << QByteArray::fromHex("07030000006A012C07"
                                   "00000000"
                                   "01"
                                   "0000000000000000"
                                   "00000000000000000000"
                                   "00000000000000000000000000000000000000000000000000000000000000"
                                   "0000000000000000000000"
                                   "01000100000201"
                                   "0000000000000000"
                                   "000000000000000000000000000000"
                                   "AE04")
            << "";
        // 32 bytes: the 31st falls inside the last 測, which goes whole.
        QTest::newRow("name one byte too long")
            << 2 << qint64(7) << qint64(89) << "ab測試測試測試測試測試" << 1 << "0"
            << QByteArray::fromHex("07030000006A000207"
                                   "00000007"
                                   "01"
                                   "0000000000000059"
                                   "00000000000000000000"
                                   "6162E6B8ACE8A9A6E6B8ACE8A9A6E6B8ACE8A9A6E6B8ACE8A9A6E6B8AC0000"
                                   "0000000000000000000000"
                                   "01000100000101"
                                   "3000000000000000"
                                   "000000000000000000000000000000"
                                   "2304")
            << "姓名「ab測試測試測試測試測試」超過 31 "
               "個位元組，感應主機只存入「ab測試測試測試測試測」";
    }
    void userFrames() {
        QFETCH(int, sequence);
        QFETCH(qint64, userId);
        QFETCH(qint64, cardNo);
        QFETCH(QString, userName);
        QFETCH(int, voiceKind);
        QFETCH(QString, userPwd);
        QFETCH(QByteArray, expected);
        QFETCH(QString, note);
        // The order is name, password, voice kind, card number, user ID. The last two have the
        // same type, so swapping them would still compile and write the wrong user.
        const ControllerCommand command =
            ControllerFrame::writeUser({userName, userPwd, voiceKind, cardNo, userId});
        QCOMPARE(ControllerFrame::frame(quint16(sequence), command).toHex(' '),
                 expected.toHex(' '));
        // An overlong name is shortened and the command still goes out, with the note telling the
        // operator what was stored. In the last row two letters and ten three-byte characters make
        // 32 bytes; dropping the last character whole leaves 29, and two zeros fill the field.
        // Cutting at byte 31 would leave a broken UTF-8 sequence.
        QCOMPARE(command.note, note);
    }

    // Nothing is cut or wrapped quietly: a value that would reach the controller as another one
    // is refused, and the text never repeats the password.
    void userFieldsThatCannotHoldTheirValue_data() {
        QTest::addColumn<QString>("userPwd");
        QTest::addColumn<qint64>("cardNo");
        QTest::addColumn<qint64>("userId");
        QTest::addColumn<QString>("error");
        QTest::newRow("nine-digit password")
            << "123456789" << qint64(1) << qint64(1) << "密碼超過 8 個位元組，未寫入感應主機";
        // The limit counts UTF-8 bytes, not characters: three full-width digits take three bytes
        // each, one more than the field holds.
        QTest::newRow("three full-width digits are nine bytes")
            << "１２３" << qint64(1) << qint64(1) << "密碼超過 8 個位元組，未寫入感應主機";
        // 4294967296 is 2 to the power 32. The card field is 8 bytes wide in the frame, yet the
        // accepted range ends at 32 bits, as for the user ID.
        QTest::newRow("card number of 33 bits")
            << "1" << qint64(4294967296) << qint64(1)
            << "卡號 4294967296 超出 0 到 4294967295，未寫入感應主機";
        QTest::newRow("negative card number")
            << "1" << qint64(-1) << qint64(1) << "卡號 -1 超出 0 到 4294967295，未寫入感應主機";
        QTest::newRow("user ID of 33 bits")
            << "1" << qint64(1) << qint64(4294967296)
            << "用戶編號 4294967296 超出 0 到 4294967295，未寫入感應主機";
    }
    void userFieldsThatCannotHoldTheirValue() {
        QFETCH(QString, userPwd);
        QFETCH(qint64, cardNo);
        QFETCH(qint64, userId);
        QFETCH(QString, error);
        QCOMPARE(
            errorOf([&] {
                ControllerFrame::writeUser({QStringLiteral("測試"), userPwd, 0, cardNo, userId});
            }),
            error);
    }

    // The rows differ in password length because the mask must cover the unused zero bytes as
    // well; otherwise the log would show how long the password is.
    void logHidesEveryPasswordByte_data() {
        QTest::addColumn<QString>("userPwd");
        QTest::newRow("none") << "";
        QTest::newRow("six digits") << "864209";
        QTest::newRow("eight digits") << "12345678";
    }
    void logHidesEveryPasswordByte() {
        QFETCH(QString, userPwd);
        const QByteArray frame = ControllerFrame::frame(
            1, ControllerFrame::writeUser({QStringLiteral("測試test"), userPwd, 1, 1234567, 1234}));
        const QString logged = ControllerFrame::logText(frame);
        const QString dumped = HexDump(frame);
        QCOMPARE(logged.size(), dumped.size());
        // The dump spends three characters on a byte, two digits and a space. The password starts
        // at byte 81 (9+4+1+8+10+31+11+7) and is 8 bytes long, so its text begins at character 243
        // and the rest resumes at 267. Moving a field in the frame means moving the mask and these
        // offsets.
        QCOMPARE(logged.mid(81 * 3, 8 * 3), QStringLiteral("** ** ** ** ** ** ** ** "));
        QCOMPARE(logged.first(81 * 3), dumped.first(81 * 3));
        QCOMPARE(logged.sliced(89 * 3), dumped.sliced(89 * 3));
    }

    void sequenceStartsAgainAtOneAfter65535_data() {
        QTest::addColumn<int>("gi_TID");
        QTest::addColumn<int>("next");
        QTest::newRow("first") << 1 << 2;
        QTest::newRow("last but one") << 65534 << 65535;
        // The number has to fit two bytes, and the count restarts at 1 rather than 0.
        QTest::newRow("last") << 65535 << 1;
    }
    void sequenceStartsAgainAtOneAfter65535() {
        QFETCH(int, gi_TID);
        QFETCH(int, next);
        QCOMPARE(ControllerFrame::nextSequence(gi_TID), next);
    }

    void checksumWraps() {
        // 0x24 bytes of 0x80 and one 0x34 add up to 0x1234.
        QCOMPARE(ControllerFrame::checksum(QByteArray(0x24, char(0x80)) + QByteArray(1, 0x34)),
                 quint8(0x34));
    }

    void replies_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        // Read as one big-endian number, 01 2C would be 300; the expected result is the sum of the
        // single bytes, 1 + 44 = 45.
        QTest::newRow("count bytes are added, not read as one number")
            << int(ControllerFrame::CountUsersCommand) << CountReply45 << "註冊數量：45";
        // Four count bytes of FF give 4 × 255 = 1020, the most this way of counting can express.
        QTest::newRow("largest count") << int(ControllerFrame::CountUsersCommand)
                                       << QByteArray::fromHex("07030000001E000100040000000000000000"
                                                              "0000FFFFFFFF000000002904")
                                       << "註冊數量：1020";
        QTest::newRow("user written")
            << int(ControllerFrame::WriteUserCommand)
            << QByteArray::fromHex("07030000001600010007000000000000000000002804") << "設碼成功！";
        // Byte 8 is the result code: 0 means success, and C8 is shown as 200, so it must be read
        // as unsigned.
        QTest::newRow("code 200") << int(ControllerFrame::WriteUserCommand)
                                  << QByteArray::fromHex(
                                         "0703000000160001C80700000000000000000000F004")
                                  << "錯誤代碼：200";
        // Byte 20 holds 80, which would count as 128 users. The nonzero code 03 in byte 8 has to
        // win.
        QTest::newRow("count refused, count bytes ignored")
            << int(ControllerFrame::CountUsersCommand)
            << QByteArray::fromHex("07030000001E00010304000000000000000000008000000000000000B004")
            << "錯誤代碼：3";
    }
    void replies() {
        QFETCH(int, command);
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        // The length depends on the command: 30 bytes for a count, 22 for a write.
        QCOMPARE(ControllerReply::lengthFor(quint8(command)), reply.size());
        QCOMPARE(ControllerReply::read(quint8(command), reply).resultText(), result);
    }

    // Bytes that are no reply frame never pass for a result, not even a success.
    void garbageIsNoReply_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");
        // Thirty bytes, like the text row below, so the size is right and the opening bytes are
        // what gives them away.
        QTest::newRow("zeros") << QByteArray(30, '\0') << "開頭為 00 00，應為 07 03";
        QTest::newRow("text") << QByteArray("HTTP/1.1 400 Bad Request\r\n\r\n..")
                              << "開頭為 48 54，應為 07 03";
        // Changing byte 5 also makes the checksum wrong. The expected message names the length
        // field, so that is tested before the sum.
        QTest::newRow("length field")
            << withByte(CountReply45, 5, 0x16) << "長度欄位為 22，應為 30";
        QTest::newRow("checksum") << withByte(CountReply45, 28, 0x5B) << "檢查碼為 5B，應為 5A";
        QTest::newRow("trailer") << withByte(CountReply45, 29, 0x05) << "結尾為 05，應為 04";
        // The first 22 bytes of the count reply keep the right opening and the length field 30, so
        // the actual size has to be compared with the expected one.
        QTest::newRow("a write's reply") << CountReply45.first(22) << "22 位元組，應為 30 位元組";
    }
    void garbageIsNoReply() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        QCOMPARE(errorOf([&] { ControllerReply::read(ControllerFrame::CountUsersCommand, reply); }),
                 QStringLiteral("感應主機的回覆無法辨識：") + error);
    }

    void addressFromTheBoxes_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("expectedPort");
        QTest::addColumn<QString>("error");
        QTest::newRow("as typed") << "127.0.0.1"
                                  << "2100" << 2100 << "";
        // An empty or non-numeric port falls back to 2000, while a number outside the range is
        // refused instead of being replaced.
        QTest::newRow("empty port") << "127.0.0.1"
                                    << "" << 2000 << "";
        QTest::newRow("port not a number") << "127.0.0.1"
                                           << "20a0" << 2000 << "";
        QTest::newRow("spaces around") << " 127.0.0.1 "
                                       << " 2100 " << 2100 << "";
        QTest::newRow("port too large") << "127.0.0.1"
                                        << "70000" << 0 << "連接埠 70000 不在 1 到 65535 之間";
        QTest::newRow("port 0") << "127.0.0.1"
                                << "0" << 0 << "連接埠 0 不在 1 到 65535 之間";
        // Too large even for 64 bits. A failed conversion must not be taken for text that is no
        // number, or this would quietly become port 2000.
        QTest::newRow("port beyond any integer")
            << "127.0.0.1"
            << "99999999999999999999" << 0 << "連接埠 99999999999999999999 不在 1 到 65535 之間";
        QTest::newRow("empty host") << ""
                                    << "2000" << 0 << "感應主機IP「」不是 IP 位址";
        QTest::newRow("host name") << "door.local"
                                   << "2000" << 0 << "感應主機IP「door.local」不是 IP 位址";
    }
    void addressFromTheBoxes() {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(int, expectedPort);
        QFETCH(QString, error);
        std::optional<ControllerAddress> address;
        QCOMPARE(errorOf([&] { address = ControllerAddress::fromBoxes(host, port); }), error);
        // QCOMPARE leaves the slot on a mismatch, so reaching this point with an empty error means
        // fromBoxes returned and the optional is filled. Rows with an error do not use
        // expectedPort.
        if (error.isEmpty()) {
            QCOMPARE(address->host, QHostAddress(QHostAddress::LocalHost));
            QCOMPARE(address->port, quint16(expectedPort));
        }
    }
};

// Frames, replies and addresses need no widgets, so this runs on a core application without a
// display.
QTEST_GUILESS_MAIN(ControllerProtocolTest)
#include "ControllerProtocolTest.moc"
