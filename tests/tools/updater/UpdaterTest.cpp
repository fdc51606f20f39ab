#include "support/TemporaryProgramFolder.h"
#include "support/TestSigningKey.h"
#include "update/UpdaterInstructions.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

constexpr int kRunLimitMs = 30'000;

// A file that cannot be opened reads as empty. Two missing files therefore compare as equal, so a
// case that relies on a file has to check for it separately.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed on return, so a program written here can be started straight afterwards.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test file");
}

// A copy of the stand-in counter that is program version `version` and behaves as told.
QByteArray standIn(const QByteArray& version, const QByteArray& behaviour) {
    return contentOf(QStringLiteral(KESTRUM_STANDIN_FILE)) + '\n' + version + ' ' + behaviour +
           '\n';
}

// A program folder as the counter leaves it for the updater: the updater itself, the settings
// with the update key, the running program "Kestrum.exe" (version 1) and "CloseRun.ini".
class UpdateFolder {
public:
    UpdateFolder() {
        QFile::copy(QStringLiteral(KESTRUM_UPDATER_FILE), updater());
        // The copy has to be executable, and runProgram() takes its permissions for the program
        // file as well.
        QFile::setPermissions(updater(), QFile::permissions(QStringLiteral(KESTRUM_UPDATER_FILE)));
        m_folder.writeSettings(
            QStringLiteral("[Update]\r\nPublicKey=%1\r\n").arg(m_key.publicKeyBase64()));
    }
    ~UpdateFolder() {
        // Whatever a case started ends with its folder.
        QFile(path(QStringLiteral("stop"))).open(QIODevice::WriteOnly);
        // Only this program is a child of the test and can be waited for. Those the updater
        // started look for "stop" every 20 ms and end by themselves.
        if (m_program)
            m_program->waitForFinished(kRunLimitMs);
    }
    UpdateFolder(const UpdateFolder&) = delete;
    UpdateFolder& operator=(const UpdateFolder&) = delete;

    QString path(const QString& name) const { return m_folder.path() + name; }
    QString program() const { return path(QStringLiteral("Kestrum.exe")); }
    QString newProgram() const { return path(QStringLiteral("KestrumN.exe")); }
    QString backup() const { return path(QStringLiteral("Kestrum.exe.bak")); }
    QString updater() const { return path(QStringLiteral("CloseRun.exe")); }

    // The counter at work, as it is when it starts the updater.
    void runProgram(const QByteArray& behaviour) {
        writeFile(program(), standIn("1", behaviour));
        // A file written by writeFile() is not executable on Unix, so the start below would fail
        // without this.
        QFile::setPermissions(program(), QFile::permissions(updater()));
        m_program = std::make_unique<QProcess>();
        m_program->setWorkingDirectory(m_folder.path());
        m_program->start(program(), {});
        QVERIFY(m_program->waitForStarted(kRunLimitMs));
    }
    // The new version with its signature: "ours", "another key" or "none".
    void putNewProgram(const QByteArray& bytes, const QString& signedBy) const {
        // No execute permission is set here, unlike in runProgram(), so on Unix a new version that
        // runs after the swap got it from the updater.
        writeFile(newProgram(), bytes);
        if (signedBy == u"ours")
            writeFile(newProgram() + QStringLiteral(".sig"), m_key.sign(bytes));
        else if (signedBy == u"another key")
            writeFile(newProgram() + QStringLiteral(".sig"), TestSigningKey().sign(bytes));
    }
    void writeInstructions() const { writeInstructions(newProgram()); }
    void writeInstructions(const QString& updateFile) const {
        UpdaterInstructions{QStringLiteral("翔岳POS刷卡系統"), program(), updateFile}.writeTo(
            path(QStringLiteral("CloseRun.ini")));
    }
    // The updater as the counter starts it, with shorter waits; its exit code.
    int runUpdater(int waitForProgramMs) const {
        QProcess updaterRun;
        updaterRun.setWorkingDirectory(m_folder.path());
        updaterRun.start(updater(), {QStringLiteral("--wait-ms=%1").arg(waitForProgramMs),
                                     QStringLiteral("--watch-start-ms=300")});
        // Throws instead of returning a code, so that a hanging updater is not mistaken for one
        // that refused the update with 1.
        if (!updaterRun.waitForFinished(kRunLimitMs))
            throw std::runtime_error("the updater did not end in time");
        return updaterRun.exitCode();
    }
    QByteArray started() const { return contentOf(path(QStringLiteral("started.txt"))); }
    QString log() const {
        return QString::fromUtf8(contentOf(path(QStringLiteral("CloseRun.log"))));
    }

private:
    // Members are destroyed in reverse order, so the process object goes before the folder it runs
    // in.
    TemporaryProgramFolder m_folder;
    TestSigningKey m_key;
    std::unique_ptr<QProcess> m_program;
};

} // namespace

// The updater on real files: the counter's stand-in closes for the update, and the updater puts
// the new version in place, starts it, and puts the old one back when the new one does not run.
class UpdaterTest : public QObject {
    Q_OBJECT

private slots:
    void installsOnlyASignedVersionThatRuns_data() {
        QTest::addColumn<QByteArray>("newProgram");
        QTest::addColumn<QString>("signedBy");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("backedUp");
        QTest::addColumn<QByteArray>("started");
        QTest::addColumn<QString>("logged");
        QTest::newRow("swapped and restarted") << standIn("2", "stay") << "ours" << true << true
                                               << QByteArray("1\n2\n") << "已啟動新版";
        // Version 2 notes itself before it ends, which gives three lines: 1 from runProgram(), 2
        // from the trial start and 1 from the restored program.
        QTest::newRow("ends at once: rolled back")
            << standIn("2", "quit") << "ours" << false << true << QByteArray("1\n2\n1\n")
            << "還原原程式";
        // The signature is good, so the file is swapped in and a backup exists, but no line "2"
        // appears because it cannot run.
        QTest::newRow("cannot be started: rolled back")
            << QByteArray("not a program\n") << "ours" << false << true << QByteArray("1\n1\n")
            << "還原原程式";
        // A refusal comes before the swap, hence no backup. The old program has closed by then and
        // is started again, hence the second "1".
        QTest::newRow("signed with another key: refused")
            << standIn("2", "stay") << "another key" << false << false << QByteArray("1\n1\n")
            << "簽章不符";
        QTest::newRow("without a signature: refused")
            << standIn("2", "stay") << "none" << false << false << QByteArray("1\n1\n")
            << "沒有簽章檔";
        QTest::newRow("no new program")
            << QByteArray() << "none" << false << false << QByteArray("1\n1\n") << "沒有新版程式";
    }
    void installsOnlyASignedVersionThatRuns() {
        QFETCH(QByteArray, newProgram);
        QFETCH(QString, signedBy);
        QFETCH(bool, installed);
        QFETCH(bool, backedUp);
        QFETCH(QByteArray, started);
        QFETCH(QString, logged);
        UpdateFolder folder;
        folder.runProgram("close");
        // Read before the updater runs, as the swap replaces this file.
        const QByteArray previous = contentOf(folder.program());
        if (!newProgram.isEmpty())
            folder.putNewProgram(newProgram, signedBy);
        folder.writeInstructions();

        QCOMPARE(folder.runUpdater(kRunLimitMs), installed ? 0 : 1);

        QCOMPARE(contentOf(folder.program()), installed ? newProgram : previous);
        QCOMPARE(QFileInfo::exists(folder.backup()), backedUp);
        if (backedUp)
            QCOMPARE(contentOf(folder.backup()), previous);
        // The new program, its signature and the instructions are gone whatever the outcome, so a
        // refused file is not met again at the next update.
        QVERIFY(!QFileInfo::exists(folder.newProgram()));
        QVERIFY(!QFileInfo::exists(folder.newProgram() + QStringLiteral(".sig")));
        QVERIFY(!QFileInfo::exists(folder.path(QStringLiteral("CloseRun.ini"))));
        // The updater can end before the program it started last has written its line, so this
        // polls instead of comparing once.
        QTRY_COMPARE_WITH_TIMEOUT(folder.started(), started, kRunLimitMs);
        QVERIFY2(folder.log().contains(logged), qPrintable(folder.log()));
    }

    void givesUpWhileTheProgramStillRuns() {
        UpdateFolder folder;
        folder.runProgram("stay");
        const QByteArray previous = contentOf(folder.program());
        const QByteArray next = standIn("2", "stay");
        folder.putNewProgram(next, QStringLiteral("ours"));
        folder.writeInstructions();

        // The program runs on well past this wait of one second. Nothing is swapped, the new
        // version stays for a later try, and no second copy is started beside the running one.
        QCOMPARE(folder.runUpdater(1000), 1);

        QCOMPARE(contentOf(folder.program()), previous);
        QVERIFY(!QFileInfo::exists(folder.backup()));
        QCOMPARE(contentOf(folder.newProgram()), next);
        QCOMPARE(folder.started(), QByteArray("1\n"));
        QVERIFY2(folder.log().contains(QStringLiteral("放棄更新")), qPrintable(folder.log()));
    }

    void movesNoFileFromOutsideTheProgramFolder() {
        UpdateFolder folder;
        folder.runProgram("close");
        const QByteArray previous = contentOf(folder.program());
        const QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("KestrumN.exe"));
        // Signed with the right key, and moved together with its signature, so that only its place
        // can be the reason for the refusal.
        folder.putNewProgram(standIn("2", "stay"), QStringLiteral("ours"));
        QVERIFY(QFile::rename(folder.newProgram(), outside));
        QVERIFY(QFile::rename(folder.newProgram() + QStringLiteral(".sig"),
                              outside + QStringLiteral(".sig")));
        folder.writeInstructions(outside);

        QCOMPARE(folder.runUpdater(kRunLimitMs), 1);

        QCOMPARE(contentOf(folder.program()), previous);
        QVERIFY(QFileInfo::exists(outside));
        QVERIFY2(folder.log().contains(QStringLiteral("以外")), qPrintable(folder.log()));
    }

    void theBackupOfARollbackStaysThroughTheNextStart() {
        UpdateFolder folder;
        folder.runProgram("close");
        folder.putNewProgram(standIn("2", "quit"), QStringLiteral("ours"));
        folder.writeInstructions();
        QCOMPARE(folder.runUpdater(kRunLimitMs), 1);
        const QByteArray backup = contentOf(folder.backup());
        // The restored program and the backup hold the same bytes, so the content alone would not
        // show that the backup had been written anew. The time does.
        const QDateTime backupTime = QFileInfo(folder.backup()).lastModified();
        // A missing backup would read as empty here and again below, and the comparison would
        // pass.
        QVERIFY(!backup.isEmpty());

        // The restored counter, which the updater started, closes again for an update that is
        // not ours.
        folder.putNewProgram(standIn("3", "stay"), QStringLiteral("another key"));
        folder.writeInstructions();
        QCOMPARE(folder.runUpdater(kRunLimitMs), 1);

        QCOMPARE(contentOf(folder.backup()), backup);
        QCOMPARE(QFileInfo(folder.backup()).lastModified(), backupTime);
        QCOMPARE(contentOf(folder.program()), backup);
    }
};

QTEST_GUILESS_MAIN(UpdaterTest)
#include "UpdaterTest.moc"
