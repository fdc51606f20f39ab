#include "platform/sys/FileTimes.h"
#include "platform/sys/ProgramLauncher.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "shell/MainForm.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"
#include "update/UpdateTimes.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/types.h>

namespace {

constexpr int kStepLimitMs = 30'000;

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stand-in service as the demo runs it, handing out this build of the counter as the newer
// version and the real updater, both signed with the key it makes in its data folder.
class StandInService {
public:
    StandInService() {
        m_process.setProgram(QStringLiteral(KESTRUM_SERVICE_FILE));
        m_process.setArguments(
            {QStringLiteral("--port=0"), QStringLiteral("--data=") + m_data.path(),
             QStringLiteral("--ready-file=") + path("ready"),
             QStringLiteral("--log=") + path("requests.log"),
             QStringLiteral("--program-file=") + QStringLiteral(KESTRUM_PROGRAM_FILE),
             QStringLiteral("--updater-file=") + QStringLiteral(KESTRUM_UPDATER_FILE)});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~StandInService() {
        m_process.terminate();
        if (!m_process.waitForFinished(kStepLimitMs))
            m_process.kill();
    }
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    bool ready() const { return !readyValue("url").isEmpty(); }
    // url, ca or updatekey, as the ready file gives them.
    QString readyValue(const QString& name) const {
        const QString text = QString::fromUtf8(contentOf(path("ready")));
        const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(name),
                                      QRegularExpression::MultilineOption);
        return line.match(text).captured(1).trimmed();
    }
    // The self-update requests in the order they came, each as the log gives its fields.
    QStringList updateRequests() const {
        QStringList requests;
        for (const QString& line : QString::fromUtf8(contentOf(path("requests.log"))).split('\n'))
            if (const int at = line.indexOf(QStringLiteral("pc_fileUpdate.php ")); at >= 0)
                requests << line.mid(at + 18);
        return requests;
    }

private:
    QString path(const char* name) const { return m_data.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_data;
    QProcess m_process;
};

// Ends the program the updater left running, whatever the test's outcome.
struct RunningProcess {
    qint64 id = 0;
    ~RunningProcess() {
        if (id > 0)
            ::kill(static_cast<pid_t>(id), SIGKILL);
    }
    bool alive() const { return id > 0 && ::kill(static_cast<pid_t>(id), 0) == 0; }
};

} // namespace

// The self-update on this machine from start to end: the counter finds this build offered as a
// newer version, fetches it and the updater, checks both signatures and hands over; the updater
// swaps the program file and starts the new version, which asks the service again and is told it
// is current. The first counter runs in this process, where the clerk's OK is scripted.
class UpdateEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void theNewVersionRunsAndIsNotOfferedAgain() {
        StandInService service;
        QTRY_VERIFY_WITH_TIMEOUT(service.ready(), kStepLimitMs);

        TemporaryProgramFolder folder;
        const QString program = folder.path() + QStringLiteral("Kestrum");
        const QString build = QStringLiteral(KESTRUM_PROGRAM_FILE);
        QVERIFY(QFile::copy(build, program));
        // The copy dates from the day before the build, so the build is the newer version.
        QVERIFY(FileTimes::setModified(program, FileTimes::modified(build).value().addDays(-1)));
        folder.writeSettings(QStringLiteral("[Service]\r\nBaseUrl=%1\r\nCaFile=%2\r\n[Update]\r\n"
                                            "PublicKey=%3\r\n[Auto]\r\nUnifyNo=24536871\r\n")
                                 .arg(service.readyValue(QStringLiteral("url")),
                                      service.readyValue(QStringLiteral("ca")),
                                      service.readyValue(QStringLiteral("updatekey"))));

        SessionInfo session;
        ServiceClient client{session};
        RecordingDialogs dialogs;
        TestClock clock;
        DetachedProgramLauncher launcher;
        TMainForm form(session, client, dialogs, clock, folder.path(),
                       RunningProgram{program, launcher});
        form.show();
        // The counter offers the update, fetches and hands over, then closes on its own.
        QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), kStepLimitMs);
        QCOMPARE(dialogs.texts(), QStringList{"按確定後開始下載新版程式！"});

        const QString updaterLog = folder.path() + QStringLiteral("CloseRun.log");
        const QRegularExpression started(QStringLiteral("已啟動新版（程序 (\\d+)）"));
        QTRY_VERIFY_WITH_TIMEOUT(started.match(QString::fromUtf8(contentOf(updaterLog))).hasMatch(),
                                 kStepLimitMs);
        RunningProcess newVersion{
            started.match(QString::fromUtf8(contentOf(updaterLog))).captured(1).toLongLong()};
        QCOMPARE(contentOf(program), contentOf(build));
        QVERIFY(QFileInfo::exists(program + QStringLiteral(".bak")));
        QVERIFY(!QFileInfo::exists(folder.path() + QStringLiteral("KestrumN.exe")));

        // The new version checks once at its start-up, with the service's own file time.
        const auto programChecks = [&service] {
            return service.updateRequests().filter(
                QRegularExpression(QStringLiteral("^work=check fileTime=[^=]*$")));
        };
        QTRY_COMPARE_WITH_TIMEOUT(programChecks().size(), 2, kStepLimitMs);
        QVERIFY(newVersion.alive());
        const QString secondCheck = programChecks().at(1);
        // What the service answered it: current, so nothing is offered and nothing fetched again.
        const QDateTime newTime = FileTimes::modified(program).value();
        QCOMPARE(secondCheck,
                 QStringLiteral("work=check fileTime=") + newTime.toString("yyyy-MM-dd HH:mm"));
        const ServiceReply answer =
            client.ServiceGet(QStringLiteral("pc_fileUpdate.php?work=check&fileTime=") +
                                  UpdateTimes::checkQueryValue(newTime),
                              ',');
        QCOMPARE(answer.field(0), QStringLiteral("0"));
        const QRegularExpression programDownload(QStringLiteral("^work=download( sig=1)?$"));
        QCOMPARE(service.updateRequests().filter(programDownload).size(), 2);
        QVERIFY(newVersion.alive());
    }
};

QTEST_MAIN(UpdateEndToEndTest)
#include "UpdateEndToEndTest.moc"
