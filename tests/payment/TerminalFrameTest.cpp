/*
 * Pins down the bytes exchanged with the card terminal: a message of 400 bytes, and the 403-byte
 * frame that adds a start byte, an end byte and a check byte. Messages built by saleMessage() and
 * restartMessage() go through frame(); pieces of received data go through replyStart() and
 * responseCode(). The expected bytes are written out by hand, and no port or device is needed.
 */
#include "payment/TerminalFrame.h"

#include <QTest>

using CardKind = TerminalFrame::CardKind;

namespace {

const QDateTime SentAt(QDate(2026, 12, 15), QTime(9, 5, 7));

QByteArray spaces(int count) {
    return QByteArray(count, ' ');
}

// Worked out here apart from the tested code, so an error in the frame's check byte cannot hide in
// both.
char xorOf(const QByteArray& bytes) {
    char check = 0;
    for (const char byte : bytes)
        check = char(check ^ byte);
    return check;
}

} // namespace

class TerminalFrameTest : public QObject {
    Q_OBJECT

private slots:
    void saleMessage_data();
    void saleMessage();
    void saleFrameIsFramedByteForByte();
    void dateFieldFollowsTheClock_data();
    void dateFieldFollowsTheClock();
    void overlongAmountNeverGrowsTheMessage();
    void restartFrame();
    void ackPair();
    void replyStart_data();
    void replyStart();
    void responseCode_data();
    void responseCode();
};

void TerminalFrameTest::saleMessage_data() {
    QTest::addColumn<CardKind>("kind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QByteArray>("expected");

    // SentAt, 2026-12-15 09:05:07, as two digits each for year, month, day, hour, minute and
    // second.
    const QByteArray stamp("261215090507");
    // The fields add up as 13 bytes of head, 27 spaces, 12 of amount, 12 of time and 336 spaces,
    // 400 in all. The amount thus starts at offset 40 and the time at 52.
    QTest::newRow("credit card 1500")
        << CardKind::CreditCard << QStringLiteral("1500")
        << "I      S01N03" + spaces(27) + "000000001500" + stamp + spaces(336);
    QTest::newRow("SmartPay 1500")
        << CardKind::SmartPay << QStringLiteral("1500")
        << "I      S01S03" + spaces(27) + "000000001500" + stamp + spaces(336);
    // A longer amount is not cut to 12: its 14 characters push the time two places on, and the
    // trailing spaces shrink from 336 to 334.
    QTest::newRow("amount longer than 12 characters")
        << CardKind::CreditCard << QStringLiteral("12345678901234")
        << "I      S01N03" + spaces(27) + "12345678901234" + stamp + spaces(334);
    // Zeros are put before the text as it stands, so the four characters "-100" get eight zeros in
    // front of the sign.
    QTest::newRow("negative amount keeps its sign behind the zeros")
        << CardKind::CreditCard << QStringLiteral("-100")
        << "I      S01N03" + spaces(27) + "00000000-100" + stamp + spaces(336);
    QTest::newRow("empty amount") << CardKind::SmartPay << QString()
                                  << "I      S01S03" + spaces(27) + "000000000000" + stamp +
                                         spaces(336);
}

void TerminalFrameTest::saleMessage() {
    QFETCH(CardKind, kind);
    QFETCH(QString, amount);
    QFETCH(QByteArray, expected);

    const QByteArray message = TerminalFrame::saleMessage(kind, amount, SentAt);
    QCOMPARE(expected.size(), 400); // the table itself adds up
    QCOMPARE(message, expected);
}

void TerminalFrameTest::saleFrameIsFramedByteForByte() {
    const QByteArray message = TerminalFrame::saleMessage(CardKind::CreditCard, "1500", SentAt);
    const QByteArray frame = TerminalFrame::frame(message);

    QCOMPARE(frame.size(), 403);
    QCOMPARE(frame.at(0), '\x02');
    QCOMPARE(frame.sliced(1, 400), message);
    QCOMPARE(frame.at(401), '\x03');
    // The check byte covers the message and the end byte, but not the start byte.
    QCOMPARE(frame.at(402), xorOf(message + '\x03'));
    QCOMPARE(TerminalFrame::FrameCheckByte(message), xorOf(message + '\x03'));
}

void TerminalFrameTest::dateFieldFollowsTheClock_data() {
    QTest::addColumn<QDateTime>("sentAt");
    QTest::addColumn<QByteArray>("field");

    QTest::newRow("afternoon, 24-hour clock")
        << QDateTime(QDate(2025, 3, 4), QTime(23, 59, 58)) << QByteArray("250304235958");
    QTest::newRow("new year's midnight")
        << QDateTime(QDate(2030, 1, 1), QTime(0, 0, 0)) << QByteArray("300101000000");
}

void TerminalFrameTest::dateFieldFollowsTheClock() {
    QFETCH(QDateTime, sentAt);
    QFETCH(QByteArray, field);

    QCOMPARE(TerminalFrame::saleMessage(CardKind::CreditCard, "1", sentAt).sliced(52, 12), field);
}

void TerminalFrameTest::overlongAmountNeverGrowsTheMessage() {
    const QString amount(500, u'9');
    const QByteArray message = TerminalFrame::saleMessage(CardKind::CreditCard, amount, SentAt);
    QCOMPARE(message.size(), 400);
    // From offset 40 there is room for 360 characters, so 140 of the 500 nines are cut off and the
    // time is pushed out altogether.
    QCOMPARE(message.sliced(40), QByteArray(360, '9'));
}

void TerminalFrameTest::restartFrame() {
    const QByteArray message = TerminalFrame::restartMessage();
    QCOMPARE(message, "I       99" + spaces(390));

    const QByteArray frame = TerminalFrame::frame(message);
    QCOMPARE(frame.size(), 403);
    QCOMPARE(frame.front(), '\x02');
    QCOMPARE(frame.at(401), '\x03');
    // The two 9s cancel out, and 397 spaces, an odd number, leave one 0x20. With 'I' that is 0x49
    // ^ 0x20 = 0x69, and the end byte 0x03 makes it 0x6A.
    QCOMPARE(frame.back(), '\x6A');
}

void TerminalFrameTest::ackPair() {
    QCOMPARE(TerminalFrame::ackPair(), QByteArray("\x06\x06"));
    QVERIFY(TerminalFrame::isAckPair("\x06\x06"));
    QVERIFY(!TerminalFrame::isAckPair("\x06"));
    QVERIFY(!TerminalFrame::isAckPair("\x06\x06\x06"));
}

void TerminalFrameTest::replyStart_data() {
    QTest::addColumn<QByteArray>("piece");
    QTest::addColumn<qsizetype>("start");

    const QByteArray reply = TerminalFrame::frame(spaces(400));
    QTest::newRow("reply frame") << reply << qsizetype(0);
    QTest::newRow("ACK pair and reply frame together") << "\x06\x06" + reply << qsizetype(2);
    QTest::newRow("ACK pair alone") << QByteArray("\x06\x06") << qsizetype(-1);
    QTest::newRow("empty") << QByteArray() << qsizetype(-1);
    QTest::newRow("noise") << QByteArray("abc\x02") << qsizetype(-1);
    // A frame counts only at the very start or right behind a whole ACK pair; with anything else
    // in front the result is -1.
    QTest::newRow("one ACK before the frame") << "\x06" + reply << qsizetype(-1);
}

void TerminalFrameTest::replyStart() {
    QFETCH(QByteArray, piece);
    QFETCH(qsizetype, start);

    QCOMPARE(TerminalFrame::replyStart(piece), start);
}

void TerminalFrameTest::responseCode_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("code");

    QByteArray message = spaces(400);
    // Offset 76 in the message is offset 77 in the frame, behind the start byte.
    message.replace(76, 4, "0006");
    QTest::newRow("whole frame") << TerminalFrame::frame(message) << QByteArray("0006");
    // 79 bytes end at offset 78, which leaves the first two characters of the code; 77 bytes,
    // below, end just before it and leave none.
    QTest::newRow("cut inside the code")
        << TerminalFrame::frame(message).first(79) << QByteArray("00");
    QTest::newRow("shorter than the code's offset") << QByteArray("\x02 short") << QByteArray();
    QTest::newRow("exactly 77 bytes") << TerminalFrame::frame(message).first(77) << QByteArray();
}

void TerminalFrameTest::responseCode() {
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, code);

    QCOMPARE(TerminalFrame::responseCode(reply), code);
}

QTEST_GUILESS_MAIN(TerminalFrameTest)
#include "TerminalFrameTest.moc"
