/*
 * Runs a dialogue with a device on a serial port and collects the records it sends. Button9Click
 * opens the port and sends the command; ComPort1RxChar gathers bytes until Timer2 finds the line
 * quiet, and Timer2Timer then sorts the message and answers it, or sets the clock and uploads at
 * the end. gi_Cmd carries the state between these steps: the next answer byte, or CaptureEnded.
 * The silence timer runs only while the device owes a reply, and gt_Place holds the touches until
 * the upload.
 */
#include "patrol/PatrolCapture.h"

#include "patrol/PatrolMessage.h"
#include "patrol/PatrolRecord.h"
#include "platform/serial/SerialPortNames.h"
#include "platform/sys/Clock.h"
#include "platform/sys/HexDump.h"
#include "platform/sys/ProgramSettings.h"
#include "platform/ui/Dialogs.h"
#include "service/ShowNotice.h"

#include <QLineEdit>
#include <QThread>
#include <stdexcept>

// The screen's members stay references: gi_Cmd and gt_Place are the caller's own variables,
// changed in place, so they and the widgets must outlive this object.
PatrolCapture::PatrolCapture(Screen screen, const ProgramSettings& settings,
                             const ServiceClient& service, const SessionInfo& session,
                             Dialogs& dialogs, const Clock& clock, PatrolTiming timing)
    : m_edit18(screen.Edit18)
    , m_log(screen.Memo4)
    , gi_Cmd(screen.gi_Cmd)
    , gt_Place(screen.gt_Place)
    , m_window(screen.window)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_upload(service, session) {
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Timer2.setSingleShot(true);
    Timer2.setInterval(timing.quietMs);
    connect(&Timer2, &QTimer::timeout, this, &PatrolCapture::Timer2Timer);
    m_readerSilence.setSingleShot(true);
    m_readerSilence.setInterval(timing.readerSilenceMs);
    connect(&m_readerSilence, &QTimer::timeout, this, &PatrolCapture::readerSilent);
    connect(&ComPort1, &SerialLink::bytesArrived, this, &PatrolCapture::ComPort1RxChar);
    // Both timers stop when the link fails, so that neither half a message is evaluated nor a
    // notice about silence follows the break.
    connect(&ComPort1, &SerialLink::closedOnError, this, [this](const QString& reason) {
        Timer2.stop();
        m_readerSilence.stop();
        log(QStringLiteral("巡邏連線中斷：") + reason);
    });
}

void PatrolCapture::Button9Click() {
    const BatchedMemoLog::Batch batch(m_log);
    // Timers left from an earlier capture must not fire into the new one.
    Timer2.stop();
    m_readerSilence.stop();
    const QString number = m_edit18.text();
    ComPort1.open(SerialPortNames::portName(number),
                  SerialPortNames::devicePath(m_settings.values(), number),
                  SerialLineSettings{}); // the reader: 9600 8N1, no flow control, DTR and RTS off
    log(QStringLiteral("巡邏連線到COM") + number);
    m_received.clear();
    m_bytesDropped = 0;
    const QByteArray command = PatrolMessage::CaptureCommand.toByteArray();
    if (!ComPort1.write(command))
        throw std::runtime_error(QStringLiteral("Serial port COM%1 refused the capture command")
                                     .arg(number)
                                     .toStdString());
    log(QStringLiteral("送出：") + HexDump(command));
    // Set only once the command was accepted; when the write fails, the exception leaves gi_Cmd as
    // it was and the silence timer stopped.
    gi_Cmd = PatrolMessage::FirstAnswer;
    m_readerSilence.start();
}

void PatrolCapture::ComPort1RxChar(const QByteArray& bytes) {
    // Each arrival restarts the quiet time: with 1000 ms, chunks at 0, 400 and 900 ms become one
    // message at 1900 ms.
    Timer2.stop();
    m_readerSilence.stop();
    // Never negative, since m_received is not let past MessageLimit. With 1000 bytes held and 100
    // arriving, room is 24: 24 are kept and 76 counted as dropped.
    const qsizetype room = MessageLimit - m_received.size();
    m_received += bytes.first(qMin(room, bytes.size()));
    m_bytesDropped += qMax<qsizetype>(0, bytes.size() - room);
    Timer2.start();
}

void PatrolCapture::Timer2Timer() {
    const BatchedMemoLog::Batch batch(m_log);
    Timer2.stop();
    // Taken and cleared before anything is shown: a notice runs the event loop, and bytes
    // arriving meanwhile start a message of their own.
    const QByteArray message = std::exchange(m_received, {});
    const qsizetype dropped = std::exchange(m_bytesDropped, 0);
    log(QStringLiteral("收到：") + HexDump(message));

    using PatrolMessage::Kind;
    const Kind kind = PatrolMessage::kindOf(message);
    // Accepted even when the capture has already ended. gi_Cmd changes before the upload because a
    // notice there runs the event loop, and other messages arriving meanwhile are then ignored.
    if (kind == Kind::End) {
        setReaderClock();
        gi_Cmd = PatrolMessage::CaptureEnded;
        UploadPatrolRecords();
        return;
    }
    if (kind == Kind::Idle || gi_Cmd == PatrolMessage::CaptureEnded)
        return;
    // A short message gets no answer and leaves gi_Cmd alone, so the next record is still answered
    // with the same byte.
    if (kind == Kind::Short) {
        tellClerk(QStringLiteral("操作錯誤！"));
        return;
    }
    if (kind == Kind::Record)
        readRecord(message);
    // Reached by records, readable or not, and by oversize messages. The answer goes out before
    // the notice, so the reader does not wait for the clerk to close it.
    answerRecord();
    if (dropped > 0)
        tellClerk(QStringLiteral("巡邏機送來的資料過多（%1 個位元組），無法讀取紀錄。")
                      .arg(message.size() + dropped));
}

// The reader takes its clock one byte at a time and needs a pause after each. The pauses are
// short enough to hold the window for.
void PatrolCapture::setReaderClock() {
    const QByteArray clock = PatrolMessage::clockBytes(m_clock.now());
    for (qsizetype i = 0; i < clock.size(); ++i) {
        const QByteArray byte = clock.sliced(i, 1);
        // The event loop does not run during these pauses, so nothing received is handled until
        // the loop ends. Five clock bytes mean four pauses of 19 ms, 76 ms in all.
        if (!ComPort1.writeNow(byte)) {
            log(QStringLiteral("巡邏機未連線：時間未設定"));
            return;
        }
        log(QStringLiteral("送出：") + HexDump(byte));
        if (i + 1 < clock.size())
            QThread::msleep(ClockByteGapMs);
    }
}

void PatrolCapture::readRecord(const QByteArray& message) {
    // An unreadable record is logged and not stored; since the error ends here, Timer2Timer still
    // answers it and the capture goes on.
    try {
        const PatrolRecord record = PatrolRecord::read(message, m_clock.now().date());
        log(QStringLiteral("時間：") +
            record.touchedAt().toString(QStringLiteral("yyyy/MM/dd HH:mm")));
        log(record.idLine());
        gt_Place.set(record.key(), record.touchedAt());
    } catch (const std::runtime_error& error) {
        log(QStringLiteral("擷取時間錯誤：") + QString::fromUtf8(error.what()));
    }
}

void PatrolCapture::answerRecord() {
    // The first record gets FirstAnswer, as Button9Click set it, and later ones FurtherAnswer. A
    // failed write changes neither gi_Cmd nor the timer.
    const QByteArray answer(1, static_cast<char>(gi_Cmd));
    if (!ComPort1.write(answer)) {
        log(QStringLiteral("巡邏機未連線：未送出回覆"));
        return;
    }
    log(QStringLiteral("送出：") + HexDump(answer));
    gi_Cmd = PatrolMessage::FurtherAnswer;
    m_readerSilence.start();
}

void PatrolCapture::UploadPatrolRecords() {
    const BatchedMemoLog::Batch batch(m_log);
    // Counts the records still waiting after the upload; above zero the clerk is told.
    const qsizetype kept =
        m_upload.UploadPatrolRecords(gt_Place, [this](const QString& line) { log(line); });
    if (kept > 0)
        tellClerk(
            QStringLiteral("尚有 %1 筆巡邏紀錄未上傳成功，已保留，下次上傳時再送出。").arg(kept));
}

void PatrolCapture::readerSilent() {
    // Once the capture has ended no reply is owed, so silence is no fault.
    if (gi_Cmd == PatrolMessage::CaptureEnded)
        return;
    tellClerk(QStringLiteral("巡邏機沒有回應，請確認巡邏機已連接 COM%1 後再按「擷取上傳」。")
                  .arg(m_edit18.text()));
}

bool PatrolCapture::mayLeave(Leaving leaving) {
    if (gt_Place.isEmpty())
        return true;
    const QString question =
        leaving == Leaving::SignOut
            ? QStringLiteral("尚有 %1 筆巡邏紀錄未上傳，登出後將捨棄、不再上傳。確定要登出嗎？")
            : QStringLiteral("尚有 %1 筆巡邏紀錄未上傳，關閉後將捨棄、不再上傳。確定要關閉嗎？");
    return m_dialogs.confirmOkCancel(m_window.windowTitle(), question.arg(gt_Place.size()));
}

// Drops the touches without asking; mayLeave is where the clerk is asked first.
void PatrolCapture::endCapture() {
    gt_Place.clear();
    Timer2.stop();
    m_readerSilence.stop();
    ComPort1.close();
    m_received.clear();
    m_bytesDropped = 0;
    // With this state a late message other than the end report is only logged.
    gi_Cmd = PatrolMessage::CaptureEnded;
}

void PatrolCapture::tellClerk(const QString& text) {
    log(text);
    m_log.flush(); // the log behind the notice shows what led to it
    ShowNotice(m_dialogs, text, m_window.windowTitle());
}

void PatrolCapture::log(const QString& line) {
    m_log.add(line);
}
