// The counter killed at each step of a cash payment against the stand-in service, then started
// again: the payment is never lost or taken twice, and the clerk is told what to check.
#include "ServiceUnderTest.h"
#include "payment/PaymentJournal.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <atomic>
#include <csignal>
#include <thread>

namespace {

const QString kPayPath = QStringLiteral("pc_managefeepay4_pay.php");
// 林美玲 of 松園社區 pays the bill of 林淑芬 (household 2, two months due).
const QString kBarcode = QStringLiteral("A00211309");
constexpr int kRunLimitMs = 60'000;

struct CounterRun {
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = 0; // the signal for a killed counter
    QStringList lines;

    bool killed() const { return status == QProcess::CrashExit && exitCode == SIGKILL; }
};

} // namespace

class CounterCrashTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_template;
    kestrum::tls::CertificatePaths m_certificates;

    // The counter process, started with its program folder and the clerk's steps. pid, when
    // given, receives its process id as soon as it runs.
    CounterRun runCounter(const TemporaryProgramFolder& folder, const QStringList& steps,
                          std::atomic<qint64>* pid = nullptr) {
        QProcess counter;
        counter.setProgram(QStringLiteral(KESTRUM_TEST_COUNTER_FILE));
        counter.setArguments(QStringList{folder.path(), "24536871", "counter", "demo1234"} + steps);
        counter.setProcessChannelMode(QProcess::SeparateChannels);
        counter.setProcessEnvironment([] {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            return environment;
        }());
        counter.start();
        if (!counter.waitForStarted())
            return {QProcess::CrashExit, -1, {"not started"}};
        if (pid)
            *pid = counter.processId();
        if (!counter.waitForFinished(kRunLimitMs))
            counter.kill();
        counter.waitForFinished();
        if (pid)
            *pid = 0;
        CounterRun run{counter.exitStatus(), counter.exitCode(),
                       QString::fromUtf8(counter.readAllStandardOutput()).split(u'\n')};
        qInfo("counter %s: %s", qPrintable(steps.join(u' ')),
              qPrintable(run.lines.join(QStringLiteral(" / "))));
        const QByteArray errors = counter.readAllStandardError();
        if (!errors.isEmpty())
            qInfo("counter's errors: %s", errors.constData());
        return run;
    }

    // Payments the service took besides the template's own (id 1).
    static int postingsTaken(ServiceUnderTest& service) {
        int taken = 0;
        for (std::int64_t id = 2; service.service().data().payments.entry(id); ++id)
            ++taken;
        return taken;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_template.isValid());
        m_certificates = ServiceUnderTest::prepareTemplate(m_template.path().toStdString());
    }

    void killedAtEachStepOfACashPayment_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("serviceKills"); // the service ends the counter on receipt
        QTest::addColumn<int>("postings");      // payments the service holds afterwards
        QTest::addColumn<int>("toCheck");       // outcomes the journal holds to check
        QTest::newRow("after its journal row is written") << "journal" << false << 0 << 1;
        QTest::newRow("after the request reached the service") << "" << true << 1 << 1;
        QTest::newRow("after the reply") << "reply" << false << 1 << 0;
        QTest::newRow("after the print number") << "print" << false << 1 << 0;
    }
    void killedAtEachStepOfACashPayment() {
        QFETCH(QString, step);
        QFETCH(bool, serviceKills);
        QFETCH(int, postings);
        QFETCH(int, toCheck);

        ServiceUnderTest service(m_template.path().toStdString(), m_certificates);
        std::atomic<qint64> counterPid = 0;
        std::atomic<bool> killedOnReceipt = false;
        if (serviceKills) {
            service.server().setBeforeReply([&](const std::string& path) {
                if (path != kPayPath.toStdString() || counterPid == 0)
                    return;
                ::kill(static_cast<pid_t>(counterPid.load()), SIGKILL);
                killedOnReceipt = true;
                // The reply then goes to a counter that is gone.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            });
        }
        TemporaryProgramFolder folder;
        folder.writeSettings(QStringLiteral("[Service]\r\nBaseUrl=%1\r\nCaFile=%2\r\nTimeout=10\r\n"
                                            "[Auto]\r\nUnifyNo=24536871\r\n")
                                 .arg(service.baseUrl(), service.caFile()));
        // The update finds its updater and nothing newer: not under test here.
        QFile(folder.path() + QStringLiteral("CloseRun.exe")).open(QIODevice::WriteOnly);

        QStringList steps{"pay", kBarcode};
        if (!step.isEmpty())
            steps << step;
        const CounterRun paying = runCounter(folder, steps, &counterPid);
        QVERIFY2(paying.killed(), qPrintable(paying.lines.join(u'\n')));
        QCOMPARE(killedOnReceipt.load(), serviceKills);
        QCOMPARE(postingsTaken(service), postings);

        TestClock clock;
        PaymentJournal journal(PaymentJournal::pathIn(folder.path()), clock);
        const QList<JournalRecord> unfinished = journal.outcomesToCheck();
        QCOMPARE(unfinished.size(), toCheck);
        for (const JournalRecord& record : unfinished) {
            QCOMPARE(record.entry.operation, JournalOperation::FeePosting);
            QCOMPARE(record.entry.barcode, kBarcode);
            QCOMPARE(record.outcome, JournalOutcome::Pending);
        }

        const CounterRun again = runCounter(folder, {"start"});
        QCOMPARE(again.status, QProcess::NormalExit);
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(postingsTaken(service), postings);
        const QStringList told = again.lines.filter(QStringLiteral("筆交易的結果待確認"));
        QCOMPARE(told.size(), toCheck > 0 ? 1 : 0);
        if (toCheck > 0)
            QVERIFY2(told.front().startsWith(
                         QStringLiteral("ask: 有 %1 筆交易的結果待確認").arg(toCheck)),
                     qPrintable(told.front()));
    }
};

QTEST_GUILESS_MAIN(CounterCrashTest)
#include "CounterCrashTest.moc"
