// Passwords typed into the counter's own screens (the sign-in, a door user's password) are found
// nowhere afterwards: not in any file of the program folder, of the counter's home or of the
// stand-in service, nor in what the counter or the service printed, in any common encoding.
#include "BackgroundDoorController.h"
#include "PasswordHasher.h"
#include "SecretScanner.h"
#include "ServiceUnderTest.h"
#include "support/TemporaryProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// Rare enough to be found only where a program wrote them. The sign-in password holds spaces,
// signs and CJK characters that encode differently in each form; the door's box takes digits
// alone, eight at most.
const QString kSignInSentinel = QStringLiteral("Sn!tl#Pw 9x&密碼%7");
const QString kDoorSentinel = QStringLiteral("73915864");
constexpr int kRunLimitMs = 60'000;

QString findingsText(const QList<SecretScanner::Finding>& findings) {
    QStringList lines;
    for (const SecretScanner::Finding& finding : findings)
        lines << finding.text();
    return lines.join(u'\n');
}

} // namespace

class SecretScanTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_template;
    kestrum::tls::CertificatePaths m_certificates;

private slots:
    void initTestCase() {
        QVERIFY(m_template.isValid());
        m_certificates = ServiceUnderTest::prepareTemplate(m_template.path().toStdString());
    }

    // The scan itself finds each form of each sentinel, at every base64 alignment, among other
    // bytes; a scan that could miss one would prove nothing.
    void scannerFindsEveryForm_data() {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("content");
        for (const QString& secret : {kSignInSentinel, kDoorSentinel}) {
            for (const auto& [form, encodings] : SecretScanner::formsOf(secret)) {
                if (form == QStringLiteral("base64"))
                    continue;
                for (qsizetype spelling = 0; spelling < encodings.size(); ++spelling)
                    QTest::addRow("%s %s #%d", qPrintable(secret), qPrintable(form), int(spelling))
                        << secret << form
                        << QByteArray("\x01noise ") + encodings[spelling] + " noise\n";
            }
            for (const QByteArray& before : {QByteArray(""), QByteArray("a"), QByteArray("ab")})
                QTest::addRow("%s base64 after %d bytes", qPrintable(secret), int(before.size()))
                    << secret << "base64"
                    << "token=" + (before + secret.toUtf8() + "\"}").toBase64() + "\n";
        }
    }
    void scannerFindsEveryForm() {
        QFETCH(QString, secret);
        QFETCH(QString, form);
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("sub/dir.x/.hidden")));
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("sub/dir.x"))));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const SecretScanner scanner({kSignInSentinel, kDoorSentinel});
        const QList<SecretScanner::Finding> found = scanner.scanFolder(folder.path());
        QVERIFY2(found.size() == 1, qPrintable(findingsText(found)));
        QCOMPARE(found.front().form, form);
        QCOMPARE(found.front().secret, secret);
    }

    void sentinelsTypedIntoTheScreensAreFoundNowhere() {
        ServiceUnderTest service(m_template.path().toStdString(), m_certificates);
        service.service().data().database.run(
            "UPDATE accounts SET password_hash = ?1 WHERE login = ?2",
            PasswordHasher::hash(kSignInSentinel.toStdString()), "counter");
        devices::BackgroundDoorController controller;
        TemporaryProgramFolder folder;
        folder.writeSettings(QStringLiteral("[Service]\r\nBaseUrl=%1\r\nCaFile=%2\r\n[Auto]\r\n"
                                            "UnifyNo=24536871\r\n[induce]\r\nHostIP=127.0.0.1\r\n"
                                            "HostPort=%3\r\n")
                                 .arg(service.baseUrl(), service.caFile())
                                 .arg(controller.port()));
        QFile(folder.path() + QStringLiteral("CloseRun.exe")).open(QIODevice::WriteOnly);
        // Whatever the counter or Qt keeps outside the program folder lands here, to be scanned.
        QTemporaryDir home;

        QProcess counter;
        counter.setProgram(QStringLiteral(KESTRUM_TEST_COUNTER_FILE));
        counter.setArguments(
            {folder.path(), "24536871", "counter", kSignInSentinel, "door", kDoorSentinel});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* variable : {"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                     "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
            environment.insert(QString::fromLatin1(variable), home.path());
        counter.setProcessEnvironment(environment);
        counter.start();
        QVERIFY(counter.waitForFinished(kRunLimitMs));
        const QByteArray output = counter.readAllStandardOutput();
        const QByteArray errors = counter.readAllStandardError();
        qInfo("counter: %s\nerrors: %s", output.constData(), errors.constData());
        QCOMPARE(counter.exitStatus(), QProcess::NormalExit);
        QCOMPARE(counter.exitCode(), 0);
        // The sentinels went where they belong: the sign-in succeeded, the controller holds the
        // door password.
        QVERIFY2(output.contains("started: 林美玲"), output.constData());
        QVERIFY2(output.contains("registered: exchange logged"), output.constData());
        QCOMPARE(controller.users().value(31).password, kDoorSentinel);

        const SecretScanner scanner({kSignInSentinel, kDoorSentinel});
        QList<SecretScanner::Finding> found;
        for (const QString& root :
             {folder.path(), home.path(), service.folder(), m_template.path()})
            found << scanner.scanFolder(root);
        found << scanner.scanBytes(output, QStringLiteral("the counter's output"))
              << scanner.scanBytes(errors, QStringLiteral("the counter's errors"))
              << scanner.scanBytes(QByteArray::fromStdString(service.log()),
                                   QStringLiteral("the service's request log"));
        qInfo("%d files scanned", scanner.filesRead());
        QVERIFY(scanner.filesRead() >= 4); // settings, journal, service data, certificates
        QVERIFY2(found.isEmpty(), qPrintable(findingsText(found)));
    }
};

QTEST_GUILESS_MAIN(SecretScanTest)
#include "SecretScanTest.moc"
