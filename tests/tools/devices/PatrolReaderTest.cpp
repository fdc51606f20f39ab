/*
 * Checks the simulated patrol reader from its byte formats up to a whole capture. The early tests
 * cover BCD, the record layout, records written as text and the clock; the later ones feed bytes
 * into PatrolReaderDevice and compare what it hands back. A capture has a fixed order: 0U starts
 * it, each record waits for a one-byte answer, the end message follows, and five clock bytes close
 * it. The last test plays the same exchange through a pseudo terminal, with CounterLine as the
 * other end.
 */
#include "Bcd.h"
#include "PatrolClock.h"
#include "PatrolReaderDevice.h"
#include "PatrolReaderSimulator.h"
#include "PatrolRecord.h"
#include "PatrolRecordsFile.h"

#include <QtTest>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace devices;

namespace {

const QDateTime Touch(QDate(2018, 9, 22), QTime(14, 35));
// Nine bytes: seconds, minute, hour, day, month and year in BCD, then a kind byte and a two-byte
// number. Here 00 35 14 22 09 18 is 14:35:00 on 22 September 2018, E5 the checkpoint tag and 12 34
// its number.
const QByteArray CheckpointRecord = QByteArray::fromHex("003514220918E51234");
const QByteArray GuardRecord = QByteArray::fromHex("004014220918030042");
const QByteArray Clock = QByteArray::fromHex("3514220918");

QByteArray bytesOf(const QList<DeviceOutput>& outputs) {
    QByteArray bytes;
    for (const DeviceOutput& output : outputs)
        bytes += output.bytes;
    return bytes;
}

PatrolScript twoRecords() {
    return {{CheckpointRecord, GuardRecord}, 0, 3000, true};
}

// The counter's end of the line, opened with plain POSIX calls.
class CounterLine {
public:
    // O_NONBLOCK lets read come back at once when no bytes are there; O_NOCTTY keeps the line from
    // becoming the test's controlling terminal. A failed open leaves m_fd at -1, which isOpen
    // reports.
    explicit CounterLine(const QString& path)
        : m_fd(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        termios settings{};
        // Raw mode passes bytes through unchanged. In cooked mode the line would hold input until
        // a newline and could take the 03 in the guard record for the interrupt character.
        if (m_fd >= 0 && ::tcgetattr(m_fd, &settings) == 0) {
            ::cfmakeraw(&settings);
            ::cfsetspeed(&settings, B9600);
            ::tcsetattr(m_fd, TCSANOW, &settings);
        }
    }
    ~CounterLine() { ::close(m_fd); }
    bool isOpen() const { return m_fd >= 0; }
    void write(const QByteArray& bytes) {
        QCOMPARE(::write(m_fd, bytes.constData(), bytes.size()), bytes.size());
    }
    // Lets the simulator run until the given number of bytes has come or the time is up.
    QByteArray read(qsizetype count, int timeoutMs = 2000) {
        QByteArray bytes;
        QDeadlineTimer deadline(timeoutMs);
        while (bytes.size() < count && !deadline.hasExpired()) {
            // Runs the event loop, which the simulator needs in order to answer.
            QTest::qWait(5);
            char buffer[256];
            // Asks just for what is still missing: with four of nine bytes there, it asks for
            // five, and later bytes stay in the line for the next call. A result of zero or less
            // means another try until the deadline.
            const ssize_t got =
                ::read(m_fd, buffer, size_t(qMin<qsizetype>(count - bytes.size(), 256)));
            if (got > 0)
                bytes.append(buffer, got);
        }
        return bytes;
    }

private:
    int m_fd;
};

} // namespace

class PatrolReaderTest : public QObject {
    Q_OBJECT
private slots:
    void bcd_data();
    void bcd();
    void recordLayout();
    void recordsFile();
    void recordsFileRejects_data();
    void recordsFileRejects();
    void clock_data();
    void clock();
    void dumpWithAnswersEndsWithClock();
    void wrongAnswerIsNotedAndTheDumpGoesOn();
    void missingAnswerMovesOn();
    void captureCommandInPiecesAndStrayBytes();
    void newCaptureStartsOver();
    void endMessageCanBeHeldBack();
    void captureOverPseudoTerminal();
};

void PatrolReaderTest::bcd_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value"); // -1: not BCD
    QTest::newRow("35") << 0x35 << 35;
    QTest::newRow("0") << 0x00 << 0;
    QTest::newRow("99") << 0x99 << 99;
    QTest::newRow("low nibble A") << 0x5A << -1;
    QTest::newRow("high nibble A") << 0xA0 << -1;
}

// value_or(-1) folds a refused byte into the column of numbers. The way back is compared as quint8
// because 0x99 is negative where char is signed.
void PatrolReaderTest::bcd() {
    QFETCH(int, byte);
    QFETCH(int, value);
    QCOMPARE(Bcd::decode(char(byte)).value_or(-1), value);
    if (value >= 0)
        QCOMPARE(quint8(Bcd::encode(value)), quint8(byte));
}

void PatrolReaderTest::recordLayout() {
    QCOMPARE(PatrolRecord::bytes(PatrolRecord::CheckpointTag, 0x1234, Touch).toHex(' '),
             CheckpointRecord.toHex(' '));
    // Touch plus 5 minutes 7 seconds is 14:40:07, so the record starts with 07 40.
    QCOMPARE(
        PatrolRecord::bytes(PatrolRecord::GuardCard, 0x0042, Touch.addSecs(5 * 60 + 7)).toHex(),
        QByteArray("074014220918030042"));
}

// The lines carry month and day, so the year comes from the second argument. Comments and blank
// lines give no message, 42 is padded to 00 42, and plain hex goes through as it stands, even a
// single byte.
void PatrolReaderTest::recordsFile() {
    const QList<QByteArray> messages = PatrolRecordsFile::parse(
        QStringLiteral("# round\n\nE5 1234 09-22 14:35\n  03 42 09-22 14:40  \n"
                       "00 35 14 13 09 18 E5 00 01\nFF\n"),
        2018);
    QCOMPARE(messages.size(), 4);
    QCOMPARE(messages.at(0), CheckpointRecord);
    QCOMPARE(messages.at(1), GuardRecord);
    QCOMPARE(messages.at(2), QByteArray::fromHex("003514130918E50001"));
    QCOMPARE(messages.at(3), QByteArray("\xFF"));
}

void PatrolReaderTest::recordsFileRejects_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("no such date") << QStringLiteral("E5 1234 02-30 14:35") << "line 1 ";
    QTest::newRow("no such hour") << QStringLiteral("# c\nE5 1234 09-22 24:00") << "line 2 ";
    QTest::newRow("words") << QStringLiteral("E5 1234 09-22 14:35\nhello") << "line 2 ";
    QTest::newRow("odd hex") << QStringLiteral("00 3") << "line 1 ";
}

void PatrolReaderTest::recordsFileRejects() {
    QFETCH(QString, text);
    QFETCH(QString, line);
    try {
        PatrolRecordsFile::parse(text, 2018);
        QFAIL("the records were accepted");
    } catch (const std::runtime_error& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(line), error.what());
    }
}

// Bytes run minute, hour, day, month, year. 5A is no BCD, as its low nibble is ten, while 00 00 30
// 02 24 is good BCD and fails on the calendar alone.
void PatrolReaderTest::clock_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); // empty: refused
    QTest::newRow("14:35 on 22 September 2018") << Clock << "18-09-22 14:35";
    QTest::newRow("month 13") << QByteArray::fromHex("3514221318") << "";
    QTest::newRow("minute not BCD") << QByteArray::fromHex("5A14220918") << "";
    QTest::newRow("30 February") << QByteArray::fromHex("0000300224") << "";
    QTest::newRow("four bytes") << QByteArray::fromHex("35142209") << "";
}

void PatrolReaderTest::clock() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const std::optional<PatrolClock> clock = PatrolClock::fromBytes(bytes);
    // A refused clock becomes a null QString, which compares equal to the empty text of its row.
    QCOMPARE(clock ? clock->text() : QString(), text);
}

// The right answer depends on the record's place: 04 for the first, 00 for the second. The last
// answer brings the end message, which starts with 02 after two records, and then the reader takes
// clock bytes.
void PatrolReaderTest::dumpWithAnswersEndsWithClock() {
    PatrolReaderDevice reader(twoRecords());
    QCOMPARE(bytesOf(reader.receive("0U")), CheckpointRecord);
    QVERIFY(reader.awaitingAnswer());
    QCOMPARE(bytesOf(reader.receive(QByteArray(1, '\x04'))), GuardRecord);
    QCOMPARE(bytesOf(reader.receive(QByteArray(1, '\x00'))), QByteArray::fromHex("02FFFF"));
    QVERIFY(reader.awaitingClock());
    for (char byte : Clock)
        QVERIFY(reader.receive(QByteArrayView(&byte, 1)).isEmpty());
    QVERIFY(!reader.awaitingClock());
    QCOMPARE(reader.clockSettings(), QList<QByteArray>{Clock});
    QCOMPARE(reader.answers(), QByteArray("\x04\x00", 2));
    QVERIFY(reader.faults().isEmpty());

    // The records went over once: the next capture brings the end message alone.
    QCOMPARE(bytesOf(reader.receive("0U")), QByteArray::fromHex("00FFFF"));
}

void PatrolReaderTest::wrongAnswerIsNotedAndTheDumpGoesOn() {
    PatrolReaderDevice reader(twoRecords());
    reader.receive("0U");
    QCOMPARE(bytesOf(reader.receive(QByteArray(1, '\x00'))), GuardRecord);
    QCOMPARE(reader.faults(), QStringList{QStringLiteral("answer 00 to message 1, expected 04")});
    reader.receive(QByteArray(1, '\x00'));
    for (char byte : QByteArray::fromHex("3514221318"))
        reader.receive(QByteArrayView(&byte, 1));
    QCOMPARE(reader.faults().size(), 2);
    QVERIFY(reader.faults().back().startsWith(QStringLiteral("clock bytes 35 14 22 13 18")));
}

void PatrolReaderTest::missingAnswerMovesOn() {
    // A message shorter than a record gets no answer from the counter; the first record after
    // it is still the first to be answered, with 04.
    PatrolReaderDevice reader({{QByteArray("\x01\x02", 2), CheckpointRecord}, 0, 3000, true});
    QCOMPARE(bytesOf(reader.receive("0U")), QByteArray("\x01\x02", 2));
    // Stands for a missing answer: the reader goes on to the next message without noting a fault.
    QCOMPARE(bytesOf(reader.answerMissing()), CheckpointRecord);
    reader.receive(QByteArray(1, '\x04'));
    QVERIFY(reader.faults().isEmpty());
    QVERIFY(reader.awaitingClock());
    QVERIFY(reader.answerMissing().isEmpty());
}

void PatrolReaderTest::captureCommandInPiecesAndStrayBytes() {
    PatrolReaderDevice reader(twoRecords());
    // The stray x is noted as 78, while 0 is held until U completes the command.
    QVERIFY(reader.receive("x0").isEmpty());
    QCOMPARE(bytesOf(reader.receive("U")), CheckpointRecord);
    QCOMPARE(reader.faults(), QStringList{QStringLiteral("unexpected byte 78")});
    QCOMPARE(reader.capturesStarted(), 1);
}

void PatrolReaderTest::newCaptureStartsOver() {
    PatrolReaderDevice reader(twoRecords());
    reader.receive("0U");
    reader.receive(QByteArray(1, '\x04'));
    // The first dump was broken off, so 0U sends the records from the start again and 04 is once
    // more the right answer.
    QCOMPARE(bytesOf(reader.receive("0U")), CheckpointRecord);
    QCOMPARE(bytesOf(reader.receive(QByteArray(1, '\x04'))), GuardRecord);
    QVERIFY(reader.faults().isEmpty());
    QCOMPARE(reader.capturesStarted(), 2);
}

void PatrolReaderTest::endMessageCanBeHeldBack() {
    PatrolScript script = twoRecords();
    script.sendEndMessage = false;
    PatrolReaderDevice reader(script);
    reader.receive("0U");
    reader.receive(QByteArray(1, '\x04'));
    // Without an end message the last answer closes the dump, and no clock is awaited.
    QVERIFY(reader.receive(QByteArray(1, '\x00')).isEmpty());
    QVERIFY(!reader.awaitingAnswer());
    QVERIFY(!reader.awaitingClock());
}

void PatrolReaderTest::captureOverPseudoTerminal() {
    PatrolReaderSimulator reader({{CheckpointRecord, GuardRecord}, 10, 3000, true});
    CounterLine line(reader.devicePath());
    QVERIFY(line.isOpen());

    line.write("0U");
    QCOMPARE(line.read(9), CheckpointRecord);
    line.write(QByteArray(1, '\x04'));
    QCOMPARE(line.read(9), GuardRecord);
    line.write(QByteArray(1, '\x00'));
    QCOMPARE(line.read(3), QByteArray::fromHex("02FFFF"));
    for (char byte : Clock) {
        line.write(QByteArray(1, byte));
        QTest::qWait(19);
    }
    QTRY_COMPARE_WITH_TIMEOUT(reader.device().clockSettings().size(), 1, 2000);
    QCOMPARE(reader.device().clockSettings().front(), Clock);
    QVERIFY(reader.device().faults().isEmpty());
    QVERIFY(reader.recorder().lines().contains(
        QStringLiteral("clock set to 18-09-22 14:35 (35 14 22 09 18)")));
    // A quiet line costs the full 200 ms; one extra byte would end the wait early and fail the
    // check.
    QVERIFY(line.read(1, 200).isEmpty()); // nothing more after the clock
}

QTEST_GUILESS_MAIN(PatrolReaderTest)
#include "PatrolReaderTest.moc"
