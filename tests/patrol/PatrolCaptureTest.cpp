/*
 * Drives PatrolCapture, which collects a guard's round from a reader on a serial line, over
 * pseudo-terminals with a set clock and a scripted service. Button9Click opens the port numbered
 * in Edit18 and sends 30 55; nine-byte records are then answered and gathered in gt_Place, until
 * the end message 05 FF FF sets the reader's clock and starts the upload. gi_Cmd tracks the stage:
 * 4 after the command, 0 once a message is answered, 99 after the end. PatrolReaderSimulator plays
 * the reader in some tests, while others write raw bytes. Messages end by a quiet timer, so the
 * waits must keep the event loop running.
 */
#include "patrol/PatrolCapture.h"

#include "PatrolReaderSimulator.h"
#include "platform/serial/RawPseudoTerminal.h"
#include "platform/sys/ProgramSettings.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"
#include "support/TestSession.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

using devices::PatrolReaderSimulator;
using devices::PatrolScript;

namespace {

const QString Caption = QStringLiteral("翔岳POS刷卡系統 0.9.1.0");
// Short enough to keep the tests quick, long enough for a message to arrive whole.
constexpr int TestQuietMs = 150;
// Four quiet times, so that a message can end and be answered well before the reader counts as
// silent.
constexpr int TestSilenceMs = 600;
// Goes to the reader as 07 15 22 09 18: minute, hour, day, month and two-digit year, with the
// decimal digits written as hex digits.
const QDateTime Now(QDate(2018, 9, 22), QTime(15, 7));
// Nine bytes: 00, then minute 35, hour 14, day 22, month 09 and year 18 in the same digit coding,
// then the three-byte tag E5 12 34.
const QByteArray Checkpoint = QByteArray::fromHex("003514220918E51234");
const QByteArray Guard = QByteArray::fromHex("004014220918031234");
const QByteArray CheckpointLater = QByteArray::fromHex("005014220918E51234");
// Checkpoint with three more bytes. It is answered like a record but adds no touch.
const QByteArray TwelveBytes = QByteArray::fromHex("003514220918E51234000000");
const QByteArray MonthThirteen = QByteArray::fromHex("003514221318E50001");
const QByteArray EndMessage = QByteArray::fromHex("05FFFF");

// The capture job with its controls, over a settings file that maps COM3 to the given device
// and a scripted service that takes every touch.
struct CaptureFixture {
    HttpsTestServer server;
    TemporaryProgramFolder folder;
    // settings is built from a file inside folder, and capture works on gi_Cmd, gt_Place and the
    // controls by reference, so the order matters: capture is built last and destroyed first.
    ProgramSettings settings;
    SessionInfo session;
    ServiceClient service{session};
    RecordingDialogs dialogs;
    TestClock clock{Now};
    QLineEdit Edit18{QStringLiteral("3")};
    QPlainTextEdit Memo4;
    QWidget window;
    int gi_Cmd = 0;
    PatrolPlaces gt_Place;
    PatrolCapture capture{{Edit18, Memo4, gi_Cmd, gt_Place, window},
                          settings,
                          service,
                          session,
                          dialogs,
                          clock,
                          {TestQuietMs, TestSilenceMs}};

    // Edit18 holds "3", which selects COM3, and the settings file turns that name into the device
    // path, so the job opens a pseudo-terminal as if it were a numbered port.
    explicit CaptureFixture(const QString& devicePath)
        : settings(folder.withSettings(QStringLiteral("[Serial]\r\nCOM3=%1\r\n").arg(devicePath))) {
        window.setWindowTitle(Caption);
        signInToTestCommunity(session, service, server);
        session.CompanyId = QStringLiteral("CO1");
        server.reply(QStringLiteral("app_setNFC.php"), "out=Y,已登錄");
    }

    QStringList log() const { return Memo4.toPlainText().split(u'\n', Qt::SkipEmptyParts); }
    QStringList sent(const QString& field) const {
        QStringList values;
        for (const RecordedRequest& request : server.requests())
            values << request.formValue(field);
        return values;
    }
};

// Reads what the counter sends on the device end of a bare line, with the time each byte came.
class TimedReader {
public:
    // A thread of its own takes the bytes because the test's thread is busy running the capture
    // job, which would delay the time stamps. The line has to outlive this object.
    explicit TimedReader(RawPseudoTerminal& line, qsizetype count)
        : m_thread([this, &line, count] {
            // The deadline bounds the loop and with it the join in the destructor, so a counter
            // that sends too little makes the test fail, not hang.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (m_bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
                const QByteArray bytes = line.readAvailable();
                for (char byte : bytes) {
                    m_bytes.append(byte);
                    m_times.push_back(std::chrono::steady_clock::now());
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            // Also set when the deadline passes, so a caller still has to compare the bytes. The
            // atomic store is what publishes m_bytes and m_times: they have no lock and belong to
            // the thread until done() returns true.
            m_done = true;
        }) {}
    ~TimedReader() { m_thread.join(); }

    bool done() const { return m_done; }
    const QByteArray& bytes() const { return m_bytes; }
    // The index starts at 1, as byte 0 has no predecessor; an index past the received bytes makes
    // at() throw.
    double gapMs(qsizetype index) const {
        return std::chrono::duration<double, std::milli>(m_times.at(index) - m_times.at(index - 1))
            .count();
    }

private:
    QByteArray m_bytes;
    std::vector<std::chrono::steady_clock::time_point> m_times;
    std::atomic<bool> m_done = false;
    // Declared last because the thread starts in the initializer list and uses the members above
    // at once.
    std::thread m_thread;
};

// The counter's bytes on a bare line, once it has had time to send them.
QByteArray sentOn(RawPseudoTerminal& line) {
    // qWait keeps the event loop running, so the job can go on sending meanwhile. Reading empties
    // the line, and the next call returns just what was sent since.
    QTest::qWait(50);
    return line.readAvailable();
}

} // namespace

// Qt Test finds its tests through these slot declarations, so a test defined below needs its line
// here to run. A slot builds its own line and capture, and stage, list and log start afresh.
class PatrolCaptureTest : public QObject {
    Q_OBJECT

private slots:
    void messagesEndAfterOneSecondOfQuiet();
    void captureOpensTheNumberedPortAndSendsTheCommand();
    void absentReaderIsReportedAndNothingSent();
    void fullCaptureAnswersSetsTheClockAndUploads();
    void piecesWithinTheQuietTimeFormOneMessage();
    void clockBytesGoOutSpacedApart();
    void afterTheEndOnlyAnotherEndIsHandled();
    void messagesThatAreNoRecord_data();
    void messagesThatAreNoRecord();
    void silentReaderIsReported();
    void recordStormIsCutOffAndTheWindowStaysResponsive();
    void unpluggedReaderIsLogged();
    void refusedTouchesStayForTheNextCapture();
    void endedCaptureHearsNothingMore();
};

// Built without the times argument, to see the default that CaptureFixture shortens: one second,
// single shot, and not running before a capture has begun.
void PatrolCaptureTest::messagesEndAfterOneSecondOfQuiet() {
    HttpsTestServer server;
    TemporaryProgramFolder folder;
    ProgramSettings settings(folder.path());
    SessionInfo session;
    ServiceClient service(session);
    RecordingDialogs dialogs;
    TestClock clock;
    QLineEdit Edit18;
    QPlainTextEdit Memo4;
    QWidget window;
    int gi_Cmd = 0;
    PatrolPlaces gt_Place;
    PatrolCapture capture({Edit18, Memo4, gi_Cmd, gt_Place, window}, settings, service, session,
                          dialogs, clock);
    QCOMPARE(capture.Timer2.interval(), 1000);
    QVERIFY(capture.Timer2.isSingleShot());
    QVERIFY(!capture.Timer2.isActive());
}

void PatrolCaptureTest::captureOpensTheNumberedPortAndSendsTheCommand() {
    PatrolReaderSimulator reader(PatrolScript{{}, 0, 3000, false});
    CaptureFixture fixture(reader.devicePath());
    fixture.capture.Button9Click();
    QVERIFY(fixture.capture.isConnected());
    QCOMPARE(fixture.gi_Cmd, 4);
    QCOMPARE(fixture.log(), (QStringList{"巡邏連線到COM3", "送出：30 55 "}));
    QTRY_COMPARE_WITH_TIMEOUT(reader.device().capturesStarted(), 1, 2000);
    // 9600 8N1, no flow control, and both modem lines lowered after the open raised them.
    const SerialLineSettings& line = fixture.capture.portLine();
    QCOMPARE(line.baudRate, 9600);
    QCOMPARE(line.dataBits, QSerialPort::Data8);
    QCOMPARE(line.parity, QSerialPort::NoParity);
    QCOMPARE(line.stopBits, QSerialPort::OneStop);
    QCOMPARE(line.flowControl, QSerialPort::NoFlowControl);
    QCOMPARE(line.dataTerminalReady, false);
    QCOMPARE(line.requestToSend, false);

    fixture.capture.Button9Click(); // a second press reopens and starts over
    QTRY_COMPARE_WITH_TIMEOUT(reader.device().capturesStarted(), 2, 2000);
}

void PatrolCaptureTest::absentReaderIsReportedAndNothingSent() {
    CaptureFixture fixture(QStringLiteral("/nonexistent/patrol"));
    try {
        // The failure comes out of Button9Click as an exception that names the port. It is raised
        // before the log or gi_Cmd is touched, as the checks after the catch show.
        fixture.capture.Button9Click();
        QFAIL("a missing reader was opened");
    } catch (const std::runtime_error& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains("COM3"), error.what());
    }
    QVERIFY(!fixture.capture.isConnected());
    QVERIFY(fixture.log().isEmpty());
    QCOMPARE(fixture.gi_Cmd, 0);
}

// A round with a repeated checkpoint, a message longer than a record and a record whose month
// is 13: each is answered, the end sets the clock and each tag goes up once with its last time.
void PatrolCaptureTest::fullCaptureAnswersSetsTheClockAndUploads() {
    PatrolReaderSimulator reader(PatrolScript{
        {Checkpoint, Guard, CheckpointLater, TwelveBytes, MonthThirteen}, 10, 3000, true});
    CaptureFixture fixture(reader.devicePath());
    fixture.capture.Button9Click();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.gi_Cmd, 99, 5000);

    // The first message is answered 04 and the later ones 00. The message of twelve bytes and the
    // one with month 13 get their answer too, though neither adds a touch.
    QCOMPARE(reader.device().answers().toHex(' '), QByteArray("04 00 00 00 00"));
    QTRY_COMPARE_WITH_TIMEOUT(reader.device().clockSettings().size(), 1, 2000);
    QCOMPARE(reader.device().clockSettings().front().toHex(' '), QByteArray("07 15 22 09 18"));
    QVERIFY2(reader.device().faults().isEmpty(), qPrintable(reader.device().faults().join('\n')));
    QVERIFY(fixture.gt_Place.isEmpty());
    // The place id is the tag read as a hex number and written in ten decimal digits: E51234 is
    // 15012404, sent as 0015012404, and 031234 is 201268, sent as 0000201268.
    QCOMPARE(fixture.sent(QStringLiteral("placeid")), (QStringList{"0015012404", "0000201268"}));
    QCOMPARE(fixture.sent(QStringLiteral("checkTime")),
             (QStringList{"2018-09-22 14:50", "2018-09-22 14:40"}));
    QVERIFY(fixture.dialogs.shown().empty());

    const QString place = QStringLiteral("地點ID：");
    // The log is compared whole, so its order is fixed too: a record is shown and decoded before
    // its answer goes out, and the uploads are reported after the last clock byte. The guard tag
    // 03 12 34 appears with its last two bytes swapped, as 3412.
    QCOMPARE(fixture.log(), (QStringList{"巡邏連線到COM3",
                                         "送出：30 55 ",
                                         "收到：00 35 14 22 09 18 E5 12 34 ",
                                         "時間：2018/09/22 14:35",
                                         place + QString::fromLatin1(Checkpoint),
                                         "送出：04 ",
                                         "收到：00 40 14 22 09 18 03 12 34 ",
                                         "時間：2018/09/22 14:40",
                                         "人員ID：3412",
                                         "送出：00 ",
                                         "收到：00 50 14 22 09 18 E5 12 34 ",
                                         "時間：2018/09/22 14:50",
                                         place + QString::fromLatin1(CheckpointLater),
                                         "送出：00 ",
                                         "收到：00 35 14 22 09 18 E5 12 34 00 00 00 ",
                                         "送出：00 ",
                                         "收到：00 35 14 22 13 18 E5 00 01 ",
                                         "擷取時間錯誤：13 月 22 日不是有效的日期",
                                         "送出：00 ",
                                         "收到：05 FF FF ",
                                         "送出：07 ",
                                         "送出：15 ",
                                         "送出：22 ",
                                         "送出：09 ",
                                         "送出：18 ",
                                         "巡邏上傳成功（E51234）：已登錄",
                                         "巡邏上傳成功（031234）：已登錄"}));
}

void PatrolCaptureTest::piecesWithinTheQuietTimeFormOneMessage() {
    RawPseudoTerminal line;
    CaptureFixture fixture(line.slavePath());
    fixture.capture.Button9Click();
    QCOMPARE(sentOn(line), QByteArray("0U"));
    // Three pieces of three bytes come about 50 ms apart, inside the 150 ms of quiet, so the
    // message must stay open between them. Closed early, a piece would be judged as a message of
    // its own.
    for (qsizetype start = 0; start < Checkpoint.size(); start += 3) {
        line.write(Checkpoint.sliced(start, 3));
        QTest::qWait(TestQuietMs / 3);
    }
    QTRY_COMPARE_WITH_TIMEOUT(fixture.gt_Place.size(), 1, 2000);
    QCOMPARE(sentOn(line), QByteArray(1, '\x04'));
    QCOMPARE(fixture.log().at(2), QStringLiteral("收到：00 35 14 22 09 18 E5 12 34 "));
}

// The clock goes out one byte at a time with the reader's pause after each of the first four;
// nothing else holds the bytes back.
void PatrolCaptureTest::clockBytesGoOutSpacedApart() {
    RawPseudoTerminal line;
    CaptureFixture fixture(line.slavePath());
    fixture.capture.Button9Click();
    QCOMPARE(sentOn(line), QByteArray("0U"));
    TimedReader reader(line, 5);
    line.write(EndMessage);
    // Five seconds outlast the reader's own three, so a lost byte shows up in the comparison below
    // and not as a timeout here.
    QTRY_VERIFY_WITH_TIMEOUT(reader.done(), 5000);
    QCOMPARE(reader.bytes().toHex(' '), QByteArray("07 15 22 09 18"));
    // The reading thread may take a byte a little late, which shortens the next gap by as much:
    // each gap shows a pause, and together they add up to the four pauses, less however late the
    // first byte was taken (on a loaded machine a few milliseconds, never half a pause).
    double span = 0;
    for (qsizetype i = 1; i < 5; ++i) {
        QVERIFY2(reader.gapMs(i) >= PatrolCapture::ClockByteGapMs / 2,
                 qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(reader.gapMs(i))));
        span += reader.gapMs(i);
    }
    // Five bytes have four gaps, and the lower bound allows half a pause less than four full ones.
    // The upper bound catches a clock setting that drags on for a second.
    QVERIFY2(span >= 4 * PatrolCapture::ClockByteGapMs - PatrolCapture::ClockByteGapMs / 2 &&
                 span < 1000,
             qPrintable(QStringLiteral("%1 ms from first to last").arg(span)));
    QCOMPARE(fixture.gi_Cmd, 99);
}

void PatrolCaptureTest::afterTheEndOnlyAnotherEndIsHandled() {
    RawPseudoTerminal line;
    CaptureFixture fixture(line.slavePath());
    fixture.capture.Button9Click();
    line.write(EndMessage);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.gi_Cmd, 99, 2000);
    // Nothing was read before this, so the command 30 55 and the five clock bytes come together;
    // the end message itself gets no 04 or 00.
    QCOMPARE(sentOn(line), QByteArray::fromHex("30550715220918"));

    // At stage 99 a record is logged but neither answered nor kept.
    line.write(Checkpoint);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.log().last().startsWith(QStringLiteral("收到：00 35")), 2000);
    QTest::qWait(TestQuietMs);
    QVERIFY(sentOn(line).isEmpty());
    QVERIFY(fixture.gt_Place.isEmpty());

    // A further end message sets the clock again and uploads whatever is listed.
    fixture.gt_Place.set(QStringLiteral("E50001"), Now.addSecs(-60));
    // One minute later, the minute byte is 08 instead of 07, which tells this clock setting from
    // the first.
    fixture.clock.set(Now.addSecs(60));
    line.write(EndMessage);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.gt_Place.isEmpty(), 2000);
    QCOMPARE(sentOn(line), QByteArray::fromHex("0815220918"));
    QCOMPARE(fixture.sent(QStringLiteral("placeid")), QStringList{"0015007745"});
}

// Length decides first: five and eight bytes, short of a record's nine, are reported to the clerk
// and get no answer, a single zero is just logged, and the rows of nine bytes or more are answered
// even though they make no sense. None of the rows adds a touch.
void PatrolCaptureTest::messagesThatAreNoRecord_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("lastLog");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("half a record") << QByteArray::fromHex("0035142209") << "操作錯誤！"
                                   << "操作錯誤！" << QByteArray();
    QTest::newRow("eight bytes") << QByteArray::fromHex("0035142209180312") << "操作錯誤！"
                                 << "操作錯誤！" << QByteArray();
    QTest::newRow("single zero") << QByteArray(1, '\0') << "收到：00 "
                                 << "" << QByteArray();
    QTest::newRow("garbage of record length")
        << QByteArray::fromHex("C3A7FF1BEE9D0042AB") << "送出：04 "
        << "" << QByteArray(1, '\x04');
    QTest::newRow("garbage longer than a record")
        << QByteArray::fromHex("0102A0B0C0D0E0F0FE0001020304") << "送出：04 "
        << "" << QByteArray(1, '\x04');
}

void PatrolCaptureTest::messagesThatAreNoRecord() {
    QFETCH(QByteArray, message);
    QFETCH(QString, lastLog);
    QFETCH(QString, notice);
    QFETCH(QByteArray, answer);
    RawPseudoTerminal line;
    CaptureFixture fixture(line.slavePath());
    fixture.capture.Button9Click();
    QCOMPARE(sentOn(line), QByteArray("0U"));
    line.write(message);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.log().size() > 2, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.log().last(), lastLog, 2000);
    QCOMPARE(sentOn(line), answer);
    QCOMPARE(fixture.dialogs.texts(), notice.isEmpty() ? QStringList() : QStringList{notice});
    if (!notice.isEmpty())
        QCOMPARE(fixture.dialogs.shown().front().caption, Caption);
    QVERIFY(fixture.gt_Place.isEmpty());
    QCOMPARE(fixture.gi_Cmd, answer.isEmpty() ? 4 : 0);
}

void PatrolCaptureTest::silentReaderIsReported() {
    RawPseudoTerminal line;
    CaptureFixture fixture(line.slavePath());
    fixture.capture.Button9Click();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.dialogs.shown().size(), size_t(1), TestSilenceMs * 4);
    const QString text =
        QStringLiteral("巡邏機沒有回應，請確認巡邏機已連接 COM3 後再按「擷取上傳」。");
    QCOMPARE(fixture.dialogs.texts(), QStringList{text});
    QCOMPARE(fixture.log().last(), text);
    // Once told, the clerk is not told again until the counter next speaks to the reader.
    QTest::qWait(TestSilenceMs * 2);
    QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
}

// A reader that streams without pause never lets the line go quiet: the counter keeps only the
// first part of the stream, goes on serving the window, and reads nothing of it as a record.
void PatrolCaptureTest::recordStormIsCutOffAndTheWindowStaysResponsive() {
    RawPseudoTerminal line;
    CaptureFixture fixture(line.slavePath());
    fixture.capture.Button9Click();
    QCOMPARE(sentOn(line), QByteArray("0U"));

    int ticks = 0;
    // This timer stands for the window's own work. In the one-second storm it can fire about 50
    // times; more than 20 shows that the event loop was not starved.
    QTimer window;
    QObject::connect(&window, &QTimer::timeout, [&ticks] { ++ticks; });
    window.start(20);
    qsizetype streamed = 0;
    QElapsedTimer storm;
    storm.start();
    while (storm.elapsed() < 1000) {
        QByteArray burst;
        // Fifty records make 450 bytes, sent with pauses of about 5 ms, far below the quiet time,
        // so the message stays open until the storm ends.
        for (int i = 0; i < 50; ++i)
            burst += Checkpoint;
        line.write(burst);
        streamed += burst.size();
        QTest::qWait(5);
    }
    QVERIFY2(ticks > 20, qPrintable(QStringLiteral("%1 ticks").arg(ticks)));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.dialogs.shown().size(), size_t(1), 3000);
    QCOMPARE(fixture.dialogs.lastText(),
             QStringLiteral("巡邏機送來的資料過多（%1 個位元組），無法讀取紀錄。").arg(streamed));
    // A byte takes three characters in the log, two hex digits and a space, so the length shows
    // that MessageLimit bytes were kept.
    QCOMPARE(fixture.log().at(2).size(),
             QStringLiteral("收到：").size() + PatrolCapture::MessageLimit * 3);
    QVERIFY(fixture.gt_Place.isEmpty());
    QCOMPARE(sentOn(line), QByteArray(1, '\x04'));
}

void PatrolCaptureTest::unpluggedReaderIsLogged() {
    auto line = std::make_unique<RawPseudoTerminal>();
    CaptureFixture fixture(line->slavePath());
    fixture.capture.Button9Click();
    line->hangUp();
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.capture.isConnected(), 2000);
    QVERIFY2(fixture.log().last().startsWith(QStringLiteral("巡邏連線中斷：")),
             qPrintable(fixture.log().last()));
    // No silence notice follows a line that is known to be down.
    QTest::qWait(TestSilenceMs * 2);
    QVERIFY(fixture.dialogs.shown().empty());
}

// The service refuses one touch: the clerk is told how many stay, and the next capture, which
// brings no new records, sends only that one.
void PatrolCaptureTest::refusedTouchesStayForTheNextCapture() {
    PatrolReaderSimulator reader(PatrolScript{{Checkpoint, Guard}, 10, 3000, true});
    CaptureFixture fixture(reader.devicePath());
    // The replies are used in turn: E51234 is accepted, 031234 is refused, and the third answers
    // the retry in the second capture.
    fixture.server.replySequence(QStringLiteral("app_setNFC.php"),
                                 {"out=Y,已登錄", "out=N,忙碌中", "out=Y,補登"});
    fixture.capture.Button9Click();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.dialogs.shown().size(), size_t(1), 5000);
    const QString kept = QStringLiteral("尚有 1 筆巡邏紀錄未上傳成功，已保留，下次上傳時再送出。");
    QCOMPARE(fixture.dialogs.texts(), QStringList{kept});
    QCOMPARE(
        fixture.log().mid(fixture.log().size() - 3),
        (QStringList{"巡邏上傳成功（E51234）：已登錄", "巡邏上傳失敗（031234）：忙碌中", kept}));
    QCOMPARE(fixture.gt_Place.size(), 1);

    fixture.server.clearRequests();
    fixture.capture.Button9Click();
    QTRY_VERIFY_WITH_TIMEOUT(fixture.gt_Place.isEmpty(), 5000);
    QCOMPARE(fixture.sent(QStringLiteral("placeid")), QStringList{"0000201268"});
    // The retry carries the time of the touch, 14:40, and not the time of the upload.
    QCOMPARE(fixture.sent(QStringLiteral("checkTime")), QStringList{"2018-09-22 14:40"});
    QCOMPARE(fixture.log().last(), QStringLiteral("巡邏上傳成功（031234）：補登"));
}

// After a sign-out the reader may still send: none of it is kept, answered or uploaded.
void PatrolCaptureTest::endedCaptureHearsNothingMore() {
    RawPseudoTerminal line;
    CaptureFixture fixture(line.slavePath());
    fixture.capture.Button9Click();
    line.write(Checkpoint);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.gt_Place.size(), 1, 2000);
    QCOMPARE(sentOn(line), QByteArray("0U\x04", 3));
    const QStringList logBefore = fixture.log();

    // The touch still listed is dropped without an upload and the port is closed. The quiet and
    // silence timers must have no effect after this either.
    fixture.capture.endCapture();
    QVERIFY(fixture.gt_Place.isEmpty());
    QVERIFY(!fixture.capture.isConnected());
    line.write(Guard);
    // Waits past the quiet time, after which an open capture would have handled the message; the
    // later wait passes the silence time in the same way.
    QTest::qWait(TestQuietMs * 2);
    line.write(EndMessage);
    QTest::qWait(TestSilenceMs * 2);
    QCOMPARE(fixture.log(), logBefore);
    QVERIFY(fixture.gt_Place.isEmpty());
    QVERIFY(fixture.server.requests().empty());
    QVERIFY(fixture.dialogs.shown().empty());
}

QTEST_MAIN(PatrolCaptureTest)
#include "PatrolCaptureTest.moc"
