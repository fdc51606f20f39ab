/*
 * Checks how patrol messages are classified and decoded, how the clock is encoded and how touches
 * are listed for upload, calling the code directly with no reader or server. Byte strings written
 * as hex go through PatrolMessage and PatrolRecord. The keys those records yield then reappear as
 * input to PatrolUpload and PatrolPlaces, so the tests together follow a touch from raw bytes to
 * form fields. The tests share only a constant date, so they can run in any order.
 */
#include "patrol/PatrolMessage.h"
#include "patrol/PatrolPlaces.h"
#include "patrol/PatrolRecord.h"
#include "patrol/PatrolUpload.h"
#include "service/SessionInfo.h"

#include <QTest>
#include <stdexcept>

namespace {

// Serves both as the date inside most records and as the "today" they are read on, so those rows
// also show that a touch made today keeps the current year.
const QDate SeptemberDay(2018, 9, 22);

} // namespace

// Qt Test finds the private slots through the meta-object. A slot whose name ends in _data fills
// the table for the slot without that ending, which then runs once per row, so the two names must
// change together.
class PatrolProtocolTest : public QObject {
    Q_OBJECT

private slots:
    void messageKinds_data();
    void messageKinds();
    void recordsDecoded_data();
    void recordsDecoded();
    void unreadableTimesSayWhy_data();
    void unreadableTimesSayWhy();
    void clockBytes_data();
    void clockBytes();
    void placeIds_data();
    void placeIds();
    void uploadFieldsInOrder();
    void laterTouchOfATagReplacesTheTimeInPlace();
    void heldBackTouchIsNeverReplaced();
};

void PatrolProtocolTest::messageKinds_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("kind");
    using Kind = PatrolMessage::Kind;
    // The end marker is FF FF at bytes 1 and 2, whatever byte 0 holds. It has to be looked for
    // before the length is judged, since this message of 3 bytes would otherwise be Short.
    QTest::newRow("end") << QByteArray::fromHex("02FFFF") << int(Kind::End);
    QTest::newRow("end, longer") << QByteArray::fromHex("00FFFF1234") << int(Kind::End);
    // The same two FF bytes one place earlier are no marker, so only the length counts and 3 bytes
    // is Short.
    QTest::newRow("end marker at 0 and 1") << QByteArray::fromHex("FFFF00") << int(Kind::Short);
    // One zero byte alone means Idle. Two zeros or no bytes at all fall back to Short, so the test
    // for Idle must look at the length as well as the value.
    QTest::newRow("single zero") << QByteArray(1, '\0') << int(Kind::Idle);
    QTest::newRow("two zeros") << QByteArray(2, '\0') << int(Kind::Short);
    QTest::newRow("empty") << QByteArray() << int(Kind::Short);
    QTest::newRow("8 bytes") << QByteArray::fromHex("0035142209180000") << int(Kind::Short);
    // Nine bytes make a record. The rows on either side hold the limits: 8 bytes is Short and 12
    // is Oversize.
    QTest::newRow("record") << QByteArray::fromHex("003514220918E51234") << int(Kind::Record);
    QTest::newRow("12 bytes") << QByteArray::fromHex("003514220918E51234000000")
                              << int(Kind::Oversize);
}

void PatrolProtocolTest::messageKinds() {
    QFETCH(QByteArray, message);
    QFETCH(int, kind);
    QCOMPARE(int(PatrolMessage::kindOf(message)), kind);
}

void PatrolProtocolTest::recordsDecoded_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDateTime>("touchedAt");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("idLine");
    // Byte by byte: 00 unused, 35 minute, 14 hour, 22 day, 09 month, 18 year, then the three tag
    // bytes E5 12 34. The time bytes are BCD, so hex 35 means 35 and not 53.
    const QByteArray checkpoint = QByteArray::fromHex("003514220918E51234");
    QTest::newRow("checkpoint") << checkpoint << SeptemberDay
                                << QDateTime(SeptemberDay, QTime(14, 35)) << "E51234"
                                << QStringLiteral("地點ID：") + QString::fromLatin1(checkpoint);
    // The first tag byte picks the label: E5 gives a place, 03 a person, and 41 below the label
    // for other tags. For a person the line shows the last two bytes swapped, AB CD becoming CDAB,
    // while the key keeps them as sent, 03ABCD.
    QTest::newRow("guard's card, ID low byte first")
        << QByteArray::fromHex("00400922091803ABCD") << SeptemberDay
        << QDateTime(SeptemberDay, QTime(9, 40)) << "03ABCD"
        << "人員ID：CDAB";
    // For places and other tags the ID line ends in the whole record read as Latin-1, zero bytes
    // included, and not in the hex key.
    const QByteArray other = QByteArray::fromHex("000000010101410042");
    QTest::newRow("other tag, midnight on New Year's Day")
        << other << SeptemberDay << QDateTime(QDate(2018, 1, 1), QTime(0, 0)) << "410042"
        << QStringLiteral("其他ID：") + QString::fromLatin1(other);
    // Byte 0 is FF and the year byte is 99, yet the result is still 2018. The year comes from the
    // day of reading, never from the record.
    QTest::newRow("unused bytes ignored")
        << QByteArray::fromHex("FF3514220999E51234") << SeptemberDay
        << QDateTime(SeptemberDay, QTime(14, 35)) << "E51234"
        << QStringLiteral("地點ID：") +
               QString::fromLatin1(QByteArray::fromHex("FF3514220999E51234"));
    // The year chosen is the latest one that puts the date no later than today. On 2 January 2019,
    // 31 December 2019 would lie ahead, so the touch belongs to 2018.
    QTest::newRow("December read in January is last year's")
        << QByteArray::fromHex("005523311218E50001") << QDate(2019, 1, 2)
        << QDateTime(QDate(2018, 12, 31), QTime(23, 55)) << "E50001"
        << QStringLiteral("地點ID：") +
               QString::fromLatin1(QByteArray::fromHex("005523311218E50001"));
    // Only dates are compared, as read() gets no time of day: 23:59 today still counts as this
    // year's.
    QTest::newRow("today is this year's")
        << QByteArray::fromHex("005923020119E50001") << QDate(2019, 1, 2)
        << QDateTime(QDate(2019, 1, 2), QTime(23, 59)) << "E50001"
        << QStringLiteral("地點ID：") +
               QString::fromLatin1(QByteArray::fromHex("005923020119E50001"));
    QTest::newRow("29 February in a leap year")
        << QByteArray::fromHex("003014290220E50002") << QDate(2024, 3, 1)
        << QDateTime(QDate(2024, 2, 29), QTime(14, 30)) << "E50002"
        << QStringLiteral("地點ID：") +
               QString::fromLatin1(QByteArray::fromHex("003014290220E50002"));
    // Going back one year at a time must also skip years without the date. 2025 has no 29
    // February, so the result is 2024.
    QTest::newRow("29 February read in a common year is from the last leap year")
        << QByteArray::fromHex("003014290220E50002") << QDate(2025, 3, 1)
        << QDateTime(QDate(2024, 2, 29), QTime(14, 30)) << "E50002"
        << QStringLiteral("地點ID：") +
               QString::fromLatin1(QByteArray::fromHex("003014290220E50002"));
    // Both conditions at once: 29 February 2024 is still a day ahead, and 2023 to 2021 lack the
    // date, so the search has to reach back four years to 2020. A limit of one year back would
    // reject this record.
    QTest::newRow("29 February read on 28 February of a leap year")
        << QByteArray::fromHex("003014290220E50002") << QDate(2024, 2, 28)
        << QDateTime(QDate(2020, 2, 29), QTime(14, 30)) << "E50002"
        << QStringLiteral("地點ID：") +
               QString::fromLatin1(QByteArray::fromHex("003014290220E50002"));
}

void PatrolProtocolTest::recordsDecoded() {
    QFETCH(QByteArray, record);
    QFETCH(QDate, today);
    QFETCH(QDateTime, touchedAt);
    QFETCH(QString, key);
    QFETCH(QString, idLine);
    const PatrolRecord read = PatrolRecord::read(record, today);
    QCOMPARE(read.touchedAt(), touchedAt);
    QCOMPARE(read.key(), key);
    QCOMPARE(read.idLine(), idLine);
}

void PatrolProtocolTest::unreadableTimesSayWhy_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("error");
    // A byte with a hex digit above 9 in either half is reported as raw hex with the name of its
    // field. 5A fails in the low half, A1 in the high half.
    QTest::newRow("minute 5A") << QByteArray::fromHex("005A14220918E51234")
                               << "分的位元組 5A 不是 BCD 數字";
    QTest::newRow("hour A1") << QByteArray::fromHex("0035A1220918E51234")
                             << "時的位元組 A1 不是 BCD 數字";
    QTest::newRow("day 3F") << QByteArray::fromHex("0035143F0918E51234")
                            << "日的位元組 3F 不是 BCD 數字";
    QTest::newRow("month 0x1A") << QByteArray::fromHex("003514221A18E51234")
                                << "月的位元組 1A 不是 BCD 數字";
    // From here the bytes are valid BCD but the values are out of range. The message then gives
    // decimal numbers without leading zeros, as in "9 月 0 日", and names the pair that was checked
    // together: month with day, hour with minute.
    QTest::newRow("month 13") << QByteArray::fromHex("003514221318E51234")
                              << "13 月 22 日不是有效的日期";
    QTest::newRow("31 April") << QByteArray::fromHex("003514310418E51234")
                              << "4 月 31 日不是有效的日期";
    QTest::newRow("day 0") << QByteArray::fromHex("003514000918E51234")
                           << "9 月 0 日不是有效的日期";
    QTest::newRow("hour 24") << QByteArray::fromHex("000024220918E51234")
                             << "24 時 0 分不是有效的時間";
    QTest::newRow("minute 60") << QByteArray::fromHex("006014220918E51234")
                               << "14 時 60 分不是有效的時間";
    // The length is checked too, so a record cut short by one byte gets its own message instead of
    // a key with a byte missing.
    QTest::newRow("8 bytes") << QByteArray::fromHex("003514220918E512")
                             << "紀錄長度 8 個位元組，應為 9 個";
}

void PatrolProtocolTest::unreadableTimesSayWhy() {
    QFETCH(QByteArray, record);
    QFETCH(QString, error);
    try {
        PatrolRecord::read(record, SeptemberDay);
        // Reached only if read() returned, so a bad record that is quietly accepted fails its row.
        QFAIL("an unreadable record was read");
    } catch (const std::runtime_error& failure) {
        // The message is compared in full as UTF-8, so any change to its wording has to be made in
        // the table as well.
        QCOMPARE(QString::fromUtf8(failure.what()), error);
    }
}

void PatrolProtocolTest::clockBytes_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QByteArray>("bytes");
    // The order is minute, hour, day, month, two-digit year, the same as bytes 1 to 5 of a record.
    // The 59 seconds are dropped, not rounded up to 14:36.
    QTest::newRow("14:35 on 22 September 2018")
        << QDateTime(SeptemberDay, QTime(14, 35, 59)) << QByteArray::fromHex("3514220918");
    // The two ends of the range covered here: 2000 is sent as 00 and 2099 as 99.
    QTest::newRow("midnight on 1 January 2000")
        << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << QByteArray::fromHex("0000010100");
    QTest::newRow("23:59 on 31 December 2099")
        << QDateTime(QDate(2099, 12, 31), QTime(23, 59)) << QByteArray::fromHex("5923311299");
}

void PatrolProtocolTest::clockBytes() {
    QFETCH(QDateTime, now);
    QFETCH(QByteArray, bytes);
    // Compared as spaced hex so that a failure prints readable bytes.
    QCOMPARE(PatrolMessage::clockBytes(now).toHex(' '), bytes.toHex(' '));
}

void PatrolProtocolTest::placeIds_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("placeId");
    // The key is read as one hexadecimal number and written in decimal, padded with zeros to ten
    // digits: E51234 is 229 * 65536 + 4660 = 15012404.
    QTest::newRow("checkpoint") << "E51234"
                                << "0015012404";
    // A guard's card is converted high byte first like any other tag: 031234 is 3 * 65536 + 4660 =
    // 201268. The swap seen in its ID line does not apply here.
    QTest::newRow("guard's card") << "031234"
                                  << "0000201268";
    QTest::newRow("lowest") << "000000"
                            << "0000000000";
    QTest::newRow("highest") << "FFFFFF"
                             << "0016777215";
}

void PatrolProtocolTest::placeIds() {
    QFETCH(QString, key);
    QFETCH(QString, placeId);
    QCOMPARE(PatrolUpload::placeId(key), placeId);
}

void PatrolProtocolTest::uploadFieldsInOrder() {
    SessionInfo session;
    session.CommunityId = QStringLiteral("C01");
    session.CompanyId = QStringLiteral("CO1");
    session.AccountId = QStringLiteral("A001");
    const FormFields fields = PatrolUpload::fieldsFor(
        session, {QStringLiteral("E51234"), QDateTime(SeptemberDay, QTime(14, 35)), false});
    // The entries are compared as a vector, so the order and the exact spelling of the names
    // count, including the capital T in checkTime. The time is sent to the minute.
    QCOMPARE(fields.entries(),
             (std::vector<std::pair<QString, QString>>{{"communityid", "C01"},
                                                       {"companyid", "CO1"},
                                                       {"accountid", "A001"},
                                                       {"placeid", "0015012404"},
                                                       {"checkTime", "2018-09-22 14:35"}}));
}

void PatrolProtocolTest::laterTouchOfATagReplacesTheTimeInPlace() {
    const QDateTime first(SeptemberDay, QTime(14, 35));
    PatrolPlaces places;
    places.set(QStringLiteral("E51234"), first);
    places.set(QStringLiteral("031234"), first.addSecs(60));
    places.set(QStringLiteral("E51234"), first.addSecs(600));
    // E51234 stays first although it was touched last: the new time goes into the existing entry,
    // which is not moved to the end.
    QCOMPARE(places.entries(), (QList<PatrolPlaces::Entry>{{"E51234", first.addSecs(600), false},
                                                           {"031234", first.addSecs(60), false}}));
}

// A touch the service did not take stays as it was; a newer touch of the same tag waits beside
// it, and the same touch handed over again is not listed twice.
void PatrolProtocolTest::heldBackTouchIsNeverReplaced() {
    const QDateTime first(SeptemberDay, QTime(14, 35));
    PatrolPlaces places;
    places.set(QStringLiteral("E51234"), first);
    places.holdBackAll();
    // Same tag and same time as the held back entry, so nothing is added.
    places.set(QStringLiteral("E51234"), first);
    places.set(QStringLiteral("E51234"), first.addSecs(600));
    // Replaces the waiting touch from 600 seconds, not the held back one, so a tag has at most
    // these two entries here.
    places.set(QStringLiteral("E51234"), first.addSecs(900));
    QCOMPARE(places.entries(), (QList<PatrolPlaces::Entry>{{"E51234", first, true},
                                                           {"E51234", first.addSecs(900), false}}));
    // Both entries share a key, so removal has to match more than the key. Matching the key alone
    // would leave none.
    places.remove(places.entries().front());
    QCOMPARE(places.size(), 1);
}

QTEST_GUILESS_MAIN(PatrolProtocolTest)
#include "PatrolProtocolTest.moc"
