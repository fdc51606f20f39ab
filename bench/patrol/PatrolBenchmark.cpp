// A capture of 1,000 records from the simulated patrol reader and their upload, next to the same
// dialogue done with bare reads and writes on the line and bare libcurl posts. Both wait the same
// fixed times: the quiet time that ends each message and the pauses between the clock bytes.
#include "RatioReporter.h"
#include "patrol/PatrolCapture.h"
#include "patrol/PatrolMessage.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ProgramSettings.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryProgramFolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int RecordCount = 1000;
// The program waits 1000 ms; the benchmark shortens it alike on both sides, and the fixed waits
// are reported apart.
constexpr int QuietMs = 20;
const QString UploadPath = QStringLiteral("app_setNFC.php");

HttpsTestServer& server() {
    static HttpsTestServer instance;
    // The reply is registered in the initialiser of a static, so it is set up once however often
    // server() is called.
    static const bool scripted = [] {
        instance.reply(UploadPath, "out=Y,已登錄");
        return true;
    }();
    Q_UNUSED(scripted);
    return instance;
}

// The simulated reader as its own program with a fresh memory of RecordCount checkpoints.
class ReaderProcess {
public:
    // Returns only when the reader has announced its device path, and throws if that takes more
    // than ten seconds, so a constructed object has a usable path.
    ReaderProcess() {
        QFile records(m_folder.filePath(QStringLiteral("records.txt")));
        if (!records.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the records file");
        // The ids are four hex digits and the time is the id in minutes, wrapped at 24 hours: id
        // 1000 gives "E5 03e8 01-05 16:40", as 1000 / 60 is 16 with 40 left over.
        for (int id = 1; id <= RecordCount; ++id)
            records.write(QStringLiteral("E5 %1 01-05 %2:%3\n")
                              .arg(id, 4, 16, QLatin1Char('0'))
                              .arg(id / 60 % 24, 2, 10, QLatin1Char('0'))
                              .arg(id % 60, 2, 10, QLatin1Char('0'))
                              .toLatin1());
        // Closing flushes the buffered lines, which must be on disk before the reader is started
        // with this file.
        records.close();
        const QString ready = m_folder.filePath(QStringLiteral("ready"));
        m_process.start(QStringLiteral(PATROL_READER), {"--records", records.fileName(), "--delay",
                                                        "0", "--ready-file", ready, "--quiet"});
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            QFile file(ready);
            // The file can exist before its content is written, so an empty one counts as not
            // ready yet.
            if (file.open(QIODevice::ReadOnly) && file.size() > 0) {
                m_devicePath = QString::fromUtf8(file.readAll()).trimmed();
                return;
            }
            QThread::msleep(10);
        }
        throw std::runtime_error("the simulated reader did not start");
    }
    ~ReaderProcess() {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    const QString& devicePath() const { return m_devicePath; }

private:
    // Declared before m_process and therefore destroyed after it, so the folder with the records
    // and ready files is still there while the process shuts down.
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_devicePath;
};

void Capture_Counter(benchmark::State& state) {
    TemporaryProgramFolder folder;
    SessionInfo session;
    session.ServiceBaseUrl = server().baseUrl();
    // These three ids are repeated as literals in the body that Capture_Bare posts; change them in
    // both places so that the uploads stay alike.
    session.CommunityId = QStringLiteral("C01");
    session.CompanyId = QStringLiteral("CO1");
    session.AccountId = QStringLiteral("A001");
    const ServiceClient service(session, {server().caFile()});
    RecordingDialogs dialogs;
    SystemClock clock;
    // The number agrees with the COM3 key written to the settings below, which carries the
    // reader's device path.
    QLineEdit Edit18(QStringLiteral("3"));
    QPlainTextEdit Memo4;
    QWidget window;
    for (auto _ : state) {
        // Writing the records and starting the reader stay out of the time. Its shutdown at the
        // end of the loop body is timed, here and in Capture_Bare alike.
        state.PauseTiming();
        ReaderProcess reader;
        const ProgramSettings settings(folder.withSettings(
            QStringLiteral("[Serial]\r\nCOM3=%1\r\n").arg(reader.devicePath())));
        // The capture changes this variable while the poll below watches it. It and gt_Place are
        // declared before capture, so they outlive it.
        int gi_Cmd = 0;
        PatrolPlaces gt_Place;
        PatrolCapture capture({Edit18, Memo4, gi_Cmd, gt_Place, window}, settings, service, session,
                              dialogs, clock, {QuietMs, 600000});
        Memo4.clear();
        state.ResumeTiming();

        capture.Button9Click();
        // The upload runs inside the handler of the end message, so the capture is over once
        // the dialogue state says so.
        QEventLoop loop;
        // The state is looked at every 5 ms, so the measured time can run about that much past the
        // real end.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (gi_Cmd == PatrolMessage::CaptureEnded)
                loop.quit();
        });
        poll.start(5);
        // Ends the wait after ten minutes if the capture hangs; the check below then reports the
        // error. With loop as context, the pending call is dropped when loop is destroyed.
        QTimer::singleShot(600000, &loop, &QEventLoop::quit);
        loop.exec();
        // Reaching the end state is not enough: a place left in gt_Place or any dialog shown also
        // fails the run.
        if (gi_Cmd != PatrolMessage::CaptureEnded || !gt_Place.isEmpty() ||
            !dialogs.shown().empty())
            state.SkipWithError("the capture did not end with every record uploaded");
    }
}

// The counter's end of the line with plain POSIX calls: raw 9600 baud.
int openLine(const QString& path) {
    // O_NOCTTY keeps the line from becoming the controlling terminal of this process. The caller
    // closes the returned descriptor.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    // Raw mode turns off echo, line buffering and character translation, so binary bytes arrive
    // unchanged and without waiting for a line end.
    termios settings{};
    if (fd < 0 || ::tcgetattr(fd, &settings) != 0)
        throw std::runtime_error("cannot open the reader's line");
    ::cfmakeraw(&settings);
    ::cfsetspeed(&settings, B9600);
    ::tcsetattr(fd, TCSANOW, &settings);
    return fd;
}

// Bytes until the line has been quiet for QuietMs.
QByteArray readMessage(int fd) {
    QByteArray message;
    pollfd waiting{fd, POLLIN, 0};
    // The wait starts anew after each chunk, so a message that arrives in pieces is joined as long
    // as the gaps stay under QuietMs. If nothing arrives at all, the result is empty.
    while (::poll(&waiting, 1, QuietMs) > 0) {
        char buffer[256];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        message.append(buffer, got);
    }
    return message;
}

// Returning the full size tells libcurl that the data was taken; any other count makes it abort
// the transfer. Without a callback the replies would go to standard output.
size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void Capture_Bare(benchmark::State& state) {
    const std::string url = server().baseUrl().toStdString() + UploadPath.toStdString();
    const std::string ca = server().caFile().toStdString();
    for (auto _ : state) {
        state.PauseTiming();
        ReaderProcess reader;
        state.ResumeTiming();

        const int fd = openLine(reader.devicePath());
        QList<QByteArray> records;
        // The first record is acknowledged with FirstAnswer and each later one with FurtherAnswer.
        char answer = PatrolMessage::FirstAnswer;
        bool ended = false;
        if (::write(fd, "0U", 2) != 2)
            state.SkipWithError("the capture command did not go out");
        while (!ended) {
            const QByteArray message = readMessage(fd);
            // An empty message only means that a quiet time passed without bytes, so the loop
            // waits again.
            if (message.isEmpty())
                continue;
            // Two 0xFF bytes after the first byte mark the end message. The casts matter where
            // char is signed: 0xFF would then read as -1 and never match. The size is tested first
            // so that both indexes exist.
            if (message.size() >= 3 && quint8(message[1]) == 0xFF && quint8(message[2]) == 0xFF) {
                const char clock[] = {0x07, 0x15, 0x22, 0x09, 0x18};
                // The bytes go out one at a time with a pause between neighbours, so five bytes
                // make four pauses, the number main() counts as fixed waits.
                for (int i = 0; i < 5; ++i) {
                    if (::write(fd, clock + i, 1) != 1)
                        state.SkipWithError("a clock byte did not go out");
                    if (i < 4)
                        QThread::msleep(PatrolCapture::ClockByteGapMs);
                }
                ended = true;
            } else {
                records.append(message);
                if (::write(fd, &answer, 1) != 1)
                    state.SkipWithError("an answer did not go out");
                answer = PatrolMessage::FurtherAnswer;
            }
        }
        ::close(fd);
        // The posts start only after the whole capture is read and the line closed. The place id
        // is the three bytes from offset 6 as one big-endian number, padded to ten digits: 00 03
        // E8 becomes 1000 and then "0000001000". Each record must therefore be at least nine bytes
        // long.
        for (const QByteArray& record : records) {
            const std::string body =
                "communityid=C01&companyid=CO1&accountid=A001&placeid=" +
                QString::number(record.sliced(6, 3).toHex().toUInt(nullptr, 16))
                    .rightJustified(10, u'0')
                    .toStdString() +
                "&checkTime=2026-01-05+08%3A00";
            // A new handle for each record means a new connection and TLS handshake each time.
            // libcurl does not copy the POSTFIELDS data, so body has to live until
            // curl_easy_perform returns.
            CURL* handle = curl_easy_init();
            curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
            curl_easy_setopt(handle, CURLOPT_CAINFO, ca.c_str());
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, discard);
            if (curl_easy_perform(handle) != CURLE_OK)
                state.SkipWithError("a bare post failed");
            curl_easy_cleanup(handle);
        }
        if (records.size() != RecordCount)
            state.SkipWithError("the bare capture did not read every record");
    }
}

} // namespace

// One iteration already holds about 20 s of quiet times, 1001 × 20 ms. Real time is measured
// because waiting uses hardly any CPU time and would otherwise barely show.
BENCHMARK(Capture_Counter)
    ->Name("Capture1000/Counter")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(Capture_Bare)
    ->Name("Capture1000/Bare")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, since that is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    // The two words are the parts after the slash in the benchmark names above, and "Capture1000"
    // below is the part before it; renaming a benchmark means changing them here too.
    RatioReporter reporter("Counter", "Bare");
    // Each of the 1,000 records and the end message waits for the quiet time, and the clock
    // bytes for four pauses.
    const double fixedMs = (RecordCount + 1) * QuietMs + 4 * PatrolCapture::ClockByteGapMs;
    reporter.setFixedWaits("Capture1000", fixedMs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // With the 1000 ms quiet time the same count gives 1001 s, nearly 17 minutes, before the clock
    // pauses are added.
    std::printf("\nfixed waits here: %d quiet times of %d ms and 4 clock pauses of %d ms = %.0f ms;"
                "\nwith the program's 1000 ms quiet time they are %.1f s of every capture of %d "
                "records.\n",
                RecordCount + 1, QuietMs, PatrolCapture::ClockByteGapMs, fixedMs,
                ((RecordCount + 1) * 1000.0 + 4 * PatrolCapture::ClockByteGapMs) / 1000,
                RecordCount);
    return 0;
}
