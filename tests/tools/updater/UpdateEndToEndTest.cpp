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
    // newVersion: the program file it offers.
    explicit StandInService(const QString& newVersion) {
        m_process.setProgram(QStringLiteral(KESTRUM_SERVICE_FILE));
        m_process.setArguments(
            {QStringLiteral("--port=0"), QStringLiteral("--data=") + m_data.path(),
             QStringLiteral("--ready-file=") + path("ready"),
             QStringLiteral("--log=") + path("requests.log"),
             QStringLiteral("--program-file=") + newVersion,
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
    // The checks of a program's version, each with the file time it sent.
    QStringList programChecks() const {
        return updateRequests().filter(
            QRegularExpression(QStringLiteral("^work=check fileTime=[^=]*$")));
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

// A program folder holding this build dated a day earlier, so that the service's file is newer,
// and settings that trust the stand-in service and its update key.
class CounterFolder {
public:
    explicit CounterFolder(const StandInService& service) {
        const QString build = QStringLiteral(KESTRUM_PROGRAM_FILE);
        if (!QFile::copy(build, program()) ||
            !FileTimes::setModified(program(), FileTimes::modified(build).value().addDays(-1)))
            qFatal("cannot put the counter into its folder");
        m_folder.writeSettings(QStringLiteral("[Service]\r\nBaseUrl=%1\r\nCaFile=%2\r\n[Update]\r\n"
                                              "PublicKey=%3\r\n[Auto]\r\nUnifyNo=24536871\r\n")
                                   .arg(service.readyValue(QStringLiteral("url")),
                                        service.readyValue(QStringLiteral("ca")),
                                        service.readyValue(QStringLiteral("updatekey"))));
    }

    QString path() const { return m_folder.path(); }
    QString program() const { return path() + QStringLiteral("Kestrum"); }
    QString backup() const { return program() + QStringLiteral(".bak"); }
    QString updaterLog() const { return contentOfText(QStringLiteral("CloseRun.log")); }

    // The counter's start-up in this process, where the clerk's OK to the offer is scripted: it
    // fetches the new version and the updater, checks both and hands over, then closes.
    // Returns the texts the clerk saw.
    QStringList updateOnce() const {
        SessionInfo session;
        ServiceClient client{session};
        RecordingDialogs dialogs;
        TestClock clock;
        DetachedProgramLauncher launcher;
        TMainForm form(session, client, dialogs, clock, path(),
                       RunningProgram{program(), launcher});
        form.show();
        if (!QTest::qWaitFor([&form] { return !form.isVisible(); }, kStepLimitMs))
            return {QStringLiteral("the counter did not close for the update")};
        return dialogs.texts();
    }

    // The process the updater says it started, once its log says so (0 when it does not).
    qint64 startedProcess(const QString& which) const {
        const QRegularExpression started(which + QStringLiteral("（程序 (\\d+)）"));
        if (!QTest::qWaitFor([&] { return started.match(updaterLog()).hasMatch(); }, kStepLimitMs))
            return 0;
        return started.match(updaterLog()).captured(1).toLongLong();
    }

private:
    QString contentOfText(const QString& name) const {
        return QString::fromUtf8(contentOf(path() + name));
    }

    TemporaryProgramFolder m_folder;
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
        StandInService service(QStringLiteral(KESTRUM_PROGRAM_FILE));
        QTRY_VERIFY_WITH_TIMEOUT(service.ready(), kStepLimitMs);
        const CounterFolder folder(service);

        QCOMPARE(folder.updateOnce(), QStringList{"按確定後開始下載新版程式！"});
        RunningProcess newVersion{folder.startedProcess(QStringLiteral("已啟動新版"))};
        QVERIFY2(newVersion.id > 0, qPrintable(folder.updaterLog()));
        QCOMPARE(contentOf(folder.program()), contentOf(QStringLiteral(KESTRUM_PROGRAM_FILE)));
        QVERIFY(QFileInfo::exists(folder.backup()));
        QVERIFY(!QFileInfo::exists(folder.path() + QStringLiteral("KestrumN.exe")));

        // The new version checks once at its start-up, with the service's own file time.
        QTRY_COMPARE_WITH_TIMEOUT(service.programChecks().size(), 2, kStepLimitMs);
        QVERIFY(newVersion.alive());
        const QString secondCheck = service.programChecks().at(1);
        // What the service answered it: current, so nothing is offered and nothing fetched again.
        const QDateTime newTime = FileTimes::modified(folder.program()).value();
        QCOMPARE(secondCheck,
                 QStringLiteral("work=check fileTime=") + newTime.toString("yyyy-MM-dd HH:mm"));
        SessionInfo session;
        session.ServiceBaseUrl = service.readyValue(QStringLiteral("url"));
        const ServiceClient client{session, {service.readyValue(QStringLiteral("ca"))}};
        const ServiceReply answer =
            client.ServiceGet(QStringLiteral("pc_fileUpdate.php?work=check&fileTime=") +
                                  UpdateTimes::checkQueryValue(newTime),
                              ',');
        QCOMPARE(answer.field(0), QStringLiteral("0"));
        const QRegularExpression programDownload(QStringLiteral("^work=download( sig=1)?$"));
        QCOMPARE(service.updateRequests().filter(programDownload).size(), 2);
        QVERIFY(newVersion.alive());
    }

    // A signed new version that ends at once is rolled back; the old version the updater starts
    // again goes through its start-up (the service still offers the newer file) and leaves the
    // backup as the rollback left it.
    void theNextStartUpLeavesTheBackupOfARollback() {
        QTemporaryDir offered;
        const QString brokenVersion = offered.filePath(QStringLiteral("Kestrum"));
        QFile broken(brokenVersion);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("#!/bin/sh\nexit 3\n");
        broken.close();
        StandInService service(brokenVersion);
        QTRY_VERIFY_WITH_TIMEOUT(service.ready(), kStepLimitMs);
        const CounterFolder folder(service);
        const QByteArray oldVersion = contentOf(folder.program());

        QCOMPARE(folder.updateOnce(), QStringList{"按確定後開始下載新版程式！"});
        RunningProcess restarted{folder.startedProcess(QStringLiteral("已啟動原程式"))};
        QVERIFY2(restarted.id > 0, qPrintable(folder.updaterLog()));
        QVERIFY(folder.updaterLog().contains(QStringLiteral("新版啟動後立即結束")));
        QCOMPARE(contentOf(folder.program()), oldVersion);
        const QByteArray backup = contentOf(folder.backup());
        const QDateTime backupTime = FileTimes::modified(folder.backup()).value();
        QCOMPARE(backup, oldVersion);

        // The restarted counter's own start-up has asked the service again.
        QTRY_COMPARE_WITH_TIMEOUT(service.programChecks().size(), 2, kStepLimitMs);
        QVERIFY(restarted.alive());
        QCOMPARE(contentOf(folder.backup()), backup);
        QCOMPARE(FileTimes::modified(folder.backup()).value(), backupTime);
        QCOMPARE(contentOf(folder.program()), oldVersion);
    }
};

QTEST_MAIN(UpdateEndToEndTest)
#include "UpdateEndToEndTest.moc"
