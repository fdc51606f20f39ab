#include "billing/FeeTab.h"
#include "platform/sys/FileTimes.h"
#include "platform/sys/ProgramVersion.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "shell/MainForm.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingLauncher.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"
#include "support/TestSession.h"
#include "support/TestSigningKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString kUpdaterCheck = QStringLiteral("work=check&fileTime=&fileName=CloseRun.exe");
const QString kUpdaterDownload = QStringLiteral("work=download&fileName=CloseRun.exe");
const QString kVersionCheck = QStringLiteral("work=check&fileTime=2018-09-22+14%3A05");
const QString kProgramDownload = QStringLiteral("work=download");
const QByteArray kNewProgram = "MZ the counter program, next version";
const QByteArray kUpdater = "MZ the updater";
const QString kCaption = QStringLiteral("翔岳POS刷卡系統");

// How a program file is published on the service.
enum class Publication { Raw, Base64, NoSignature, OtherKey, FlippedBit, Cut, OverCap, NoFile };

QString update(const QString& query) {
    return QStringLiteral("pc_fileUpdate.php?") + query;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

// Counts the close events the window receives, shown or not.
class CloseCounter : public QObject {
public:
    int closes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        closes += event->type() == QEvent::Close;
        return false;
    }
};

// The main window of a counter whose program file dates from 2018-09-22 14:05, over a scripted
// service that signs with a key made for this test; the session is signed in already, so a
// start-up that goes on past the sign-in shows the community in status panel 2.
struct UpdateFixture {
    HttpsTestServer server;
    TemporaryProgramFolder folder;
    TestSigningKey key;
    SessionInfo session;
    ServiceClient service{session};
    RecordingDialogs dialogs;
    TestClock clock;
    RecordingLauncher launcher;
    CloseCounter closeCounter;
    QString settings;
    std::unique_ptr<TMainForm> form;

    UpdateFixture() {
        settings = QStringLiteral("[Service]\r\nBaseUrl=%1\r\nCaFile=%2\r\n[Update]\r\n"
                                  "PublicKey=%3\r\n[Auto]\r\nUnifyNo=12345678\r\n")
                       .arg(server.baseUrl(), server.caFile(), key.publicKeyBase64());
        folder.writeSettings(settings);
        writeFile(programFile(), "MZ the running counter");
        FileTimes::setModified(programFile(), QDateTime(QDate(2018, 9, 22), QTime(14, 5, 42)));
        form = std::make_unique<TMainForm>(session, service, dialogs, clock, folder.path(),
                                           RunningProgram{programFile(), launcher});
        form->installEventFilter(&closeCounter);
        signInToTestCommunity(session, service, server, folder.path());
        server.reply(QStringLiteral("app_listaddressresident4.php"), "out=Y\n");
        server.reply(QStringLiteral("app_getAddressAlias.php"), "out=Y\n");
        server.reply(QStringLiteral("pc_manageFeeDiscount.php"), "out=Y\n[]");
        server.reply(QStringLiteral("pc_getOther3.php"), "out=Y\n[]");
    }

    QString programFile() const { return folder.path() + QStringLiteral("Kestrum"); }
    QString file(const QString& name) const { return folder.path() + name; }
    bool exists(const QString& name) const { return QFile::exists(file(name)); }

    void placeSignedUpdater() {
        writeFile(file("CloseRun.exe"), kUpdater);
        writeFile(file("CloseRun.exe.sig"), key.sign(kUpdater));
    }

    // Scripts the download of bytes at query and of its signature at query + "&sig=1".
    void publish(const QString& query, const QByteArray& bytes, Publication publication) {
        const QByteArray signature = key.sign(bytes);
        QByteArray served = bytes;
        switch (publication) {
        case Publication::Cut:
            server.replyCut(update(query), bytes, bytes.size() + 100);
            break;
        case Publication::OverCap:
            server.replyCut(update(query), bytes, 200LL * 1024 * 1024 + 1);
            break;
        case Publication::NoFile:
            server.reply(update(query), "找不到更新檔案。", 404);
            break;
        case Publication::FlippedBit:
            served[3] = static_cast<char>(served[3] ^ 0x10);
            [[fallthrough]];
        default:
            server.reply(update(query), served);
        }
        const QString signatureQuery = update(query + QStringLiteral("&sig=1"));
        if (publication == Publication::Base64)
            server.reply(signatureQuery, signature.toBase64());
        else if (publication == Publication::OtherKey)
            server.reply(signatureQuery, TestSigningKey().sign(bytes));
        else if (publication == Publication::NoSignature)
            server.reply(signatureQuery, "", 404);
        else
            server.reply(signatureQuery, signature);
    }

    void offerNewVersion(const QByteArray& checkReply = "out=Y,2024-05-06 07:08:09") {
        server.reply(update(kVersionCheck), checkReply);
    }

    QStringList updateQueries() const {
        QStringList queries;
        for (const RecordedRequest& request : server.requests())
            if (request.path == u"/pc_fileUpdate.php")
                queries << request.query;
        return queries;
    }

    // The start-up went past the sign-in: status panel 2 shows the community.
    bool startUpWentOn() const { return form->statusPanel(2)->text() == u"翠湖天地"; }

    void activate(int times) {
        for (int i = 0; i < times; ++i) {
            QEvent activation(QEvent::WindowActivate);
            QCoreApplication::sendEvent(form.get(), &activation);
        }
    }

    QStringList generalErrors() const {
        QStringList texts;
        for (const RecordingDialogs::Shown& shown : dialogs.shown())
            if (shown.kind == RecordingDialogs::Kind::GeneralError)
                texts << shown.text;
        return texts;
    }
};

} // namespace

Q_DECLARE_METATYPE(Publication)

class ProgramUpdateTest : public QObject {
    Q_OBJECT

private slots:
    void theMarkerSkipsTheUpdate() {
        UpdateFixture f;
        writeFile(f.file("InUpdate.ini"), "");
        f.form->TabSheet1()->BitBtn10->setEnabled(false);
        f.form->FormShow();
        QVERIFY(f.updateQueries().isEmpty());
        QVERIFY(f.form->TabSheet1()->BitBtn10->isEnabled());
        QVERIFY(f.startUpWentOn());
        QVERIFY(f.dialogs.shown().empty());
    }

    void aMissingUpdaterIsFetchedWithTheServiceTime() {
        UpdateFixture f;
        f.server.reply(update(kUpdaterCheck), "out=Y,2018-01-02 03:04:05");
        f.publish(kUpdaterDownload, kUpdater, Publication::Raw);
        f.server.reply(update(kVersionCheck), "out=0,2018-01-02 03:04:05");

        f.form->FormShow();

        QCOMPARE(f.updateQueries(), QStringList({kUpdaterCheck, kUpdaterDownload,
                                                 kUpdaterDownload + "&sig=1", kVersionCheck}));
        QCOMPARE(readFile(f.file("CloseRun.exe")), kUpdater);
        QCOMPARE(readFile(f.file("CloseRun.exe.sig")), f.key.sign(kUpdater));
        QCOMPARE(FileTimes::modified(f.file("CloseRun.exe")),
                 QDateTime(QDate(2018, 1, 2), QTime(3, 4, 5)));
        QVERIFY(f.dialogs.shown().empty());
        QVERIFY(f.startUpWentOn());
    }

    void aNewVersionIsFetchedAndHandedToTheUpdaterOnce_data() {
        QTest::addColumn<bool>("activeBefore");
        QTest::addColumn<QString>("title");
        // The first showing: the caption has no version yet, and the window becomes active
        // (once or more) only after the update is ready.
        QTest::newRow("active afterwards") << false << kCaption;
        // Shown again after a sign-out, the window is active before the update is ready.
        QTest::newRow("active before") << true << kCaption + u' ' + programVersion();
    }
    void aNewVersionIsFetchedAndHandedToTheUpdaterOnce() {
        QFETCH(bool, activeBefore);
        QFETCH(QString, title);
        UpdateFixture f;
        f.placeSignedUpdater();
        if (activeBefore) {
            writeFile(f.file("InUpdate.ini"), "");
            f.form->show();
            QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
            QTRY_VERIFY(f.startUpWentOn());
            QFile::remove(f.file("InUpdate.ini"));
            f.form->statusPanel(2)->clear();
        }
        f.offerNewVersion();
        f.publish(kProgramDownload, kNewProgram, Publication::Raw);
        const QByteArray settingsBefore = readFile(f.folder.settingsPath());

        f.form->FormShow();

        QCOMPARE(f.dialogs.texts(), QStringList{"按確定後開始下載新版程式！"});
        QCOMPARE(f.dialogs.shown().front().caption, title);
        QCOMPARE(readFile(f.file("KestrumN.exe")), kNewProgram);
        QCOMPARE(FileTimes::modified(f.file("KestrumN.exe")),
                 QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        const QByteArray folder = QDir::toNativeSeparators(f.folder.path()).toUtf8();
        QByteArray titleBytes = title.toUtf8();
        titleBytes.replace("翔岳POS刷卡系統", QByteArray::fromHex("b5bea9a8") + "POS" +
                                                  QByteArray::fromHex("a8eaa564a874b2ce"));
        QCOMPARE(readFile(f.file("CloseRun.ini")),
                 "ProgramTitle=" + titleBytes + "\r\nProgramFile=" + folder +
                     "Kestrum\r\nAutoRun=Y\r\nUpdateFile=" + folder +
                     "KestrumN.exe\r\nTargetFile=" + folder + "Kestrum\r\n");
        QVERIFY(f.form->state().gb_Update);
        QVERIFY(!f.startUpWentOn());

        if (!activeBefore)
            f.activate(3);
        QTRY_COMPARE(f.launcher.started, QStringList{f.file("CloseRun.exe")});
        f.activate(2);
        QVERIFY(QFileInfo(f.file("CloseRun.exe")).isExecutable());
        QTRY_COMPARE_WITH_TIMEOUT(f.closeCounter.closes, 1, 2000);
        QCOMPARE(f.launcher.started.size(), 1);
        QCOMPARE(readFile(f.folder.settingsPath()), settingsBefore);
    }

    void aFailedOrRefusedCheckIsSilent_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::newRow("nothing newer") << QByteArray("out=0,2018-01-02 03:04:05") << 200;
        QTest::newRow("refused") << QByteArray("out=N,找不到更新檔案。") << 200;
        QTest::newRow("error status") << QByteArray("oops") << 500;
    }
    void aFailedOrRefusedCheckIsSilent() {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        UpdateFixture f;
        f.placeSignedUpdater();
        f.server.reply(update(kVersionCheck), reply, status);
        f.form->FormShow();
        QCOMPARE(f.updateQueries(), QStringList{kVersionCheck});
        QVERIFY(f.dialogs.shown().empty());
        QVERIFY(!f.form->state().gb_Update);
        QVERIFY(!f.exists("KestrumN.exe"));
        QVERIFY(f.startUpWentOn());
    }

    void aCheckReplyWithoutATimeEndsTheStartUp_data() {
        QTest::addColumn<bool>("updaterMissing");
        QTest::newRow("the updater's check") << true;
        QTest::newRow("the version check") << false;
    }
    void aCheckReplyWithoutATimeEndsTheStartUp() {
        QFETCH(bool, updaterMissing);
        UpdateFixture f;
        if (updaterMissing) {
            // Its status is not looked at: a refusal's message stands where the time should be.
            f.server.reply(update(kUpdaterCheck), "out=N,找不到更新檔案。");
            f.publish(kUpdaterDownload, kUpdater, Publication::Raw);
        } else {
            f.placeSignedUpdater();
            f.offerNewVersion("out=Y,找不到更新檔案。");
            f.publish(kProgramDownload, kNewProgram, Publication::Raw);
        }
        f.form->FormShow();

        QCOMPARE(f.generalErrors(), QStringList{"「找不到更新檔案。」不是有效的日期時間"});
        QVERIFY(!f.startUpWentOn());
        QCOMPARE(readFile(f.file("CloseRun.exe")), kUpdater);
        // An update that was ready still goes ahead.
        QCOMPARE(f.form->state().gb_Update, !updaterMissing);
        f.activate(1);
        QCOMPARE(f.launcher.started.size(), updaterMissing ? 0 : 1);
    }

    void onlySignedProgramFilesAreKeptOrStarted_data() {
        QTest::addColumn<bool>("updater");
        QTest::addColumn<Publication>("publication");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("startUpGoesOn");
        const auto row = [](const char* name, bool updater, Publication publication,
                            const QString& error, bool goesOn) {
            QTest::newRow(name) << updater << publication << error << goesOn;
        };
        row("new version, raw", false, Publication::Raw, {}, false);
        row("new version, base64", false, Publication::Base64, {}, false);
        row("new version, no signature", false, Publication::NoSignature,
            "更新錯誤：服務沒有提供 KestrumN.exe 的簽章：HTTP 404", true);
        row("new version, another key", false, Publication::OtherKey,
            "更新錯誤：KestrumN.exe 的簽章不符：這不是我們簽署的程式檔", true);
        row("new version, one flipped bit", false, Publication::FlippedBit,
            "更新錯誤：KestrumN.exe 的簽章不符：這不是我們簽署的程式檔", true);
        row("new version, shorter than announced", false, Publication::Cut,
            QStringLiteral("更新錯誤：下載不完整：收到 %1 位元組，應有 %2 位元組")
                .arg(kNewProgram.size())
                .arg(kNewProgram.size() + 100),
            true);
        row("new version, over the cap", false, Publication::OverCap,
            "更新錯誤：檔案大於 209715200 位元組，不予下載", true);
        // The service has no file to give: the start-up ends, the sign-out opens a sign-in.
        row("new version, not on the service", false, Publication::NoFile, "更新錯誤：HTTP 404",
            false);
        row("updater, raw", true, Publication::Raw, {}, false);
        row("updater, no signature", true, Publication::NoSignature,
            "更新錯誤：服務沒有提供 CloseRun.exe 的簽章：HTTP 404", true);
        row("updater, one flipped bit", true, Publication::FlippedBit,
            "更新錯誤：CloseRun.exe 的簽章不符：這不是我們簽署的程式檔", true);
        row("updater, shorter than announced", true, Publication::Cut,
            QStringLiteral("更新錯誤：下載不完整：收到 %1 位元組，應有 %2 位元組")
                .arg(kUpdater.size())
                .arg(kUpdater.size() + 100),
            true);
    }
    void onlySignedProgramFilesAreKeptOrStarted() {
        QFETCH(bool, updater);
        QFETCH(Publication, publication);
        QFETCH(QString, error);
        QFETCH(bool, startUpGoesOn);
        UpdateFixture f;
        if (updater) {
            f.server.reply(update(kUpdaterCheck), "out=Y,2018-01-02 03:04:05");
            f.publish(kUpdaterDownload, kUpdater, publication);
            f.publish(kProgramDownload, kNewProgram, Publication::Raw);
        } else {
            f.placeSignedUpdater();
            f.publish(kProgramDownload, kNewProgram, publication);
        }
        f.offerNewVersion();

        f.form->FormShow();
        f.activate(2);

        const bool installs = error.isEmpty();
        QStringList expectedTexts;
        if (!updater || installs)
            expectedTexts << "按確定後開始下載新版程式！";
        if (!installs)
            expectedTexts << error;
        QCOMPARE(f.dialogs.texts(), expectedTexts);
        QCOMPARE(f.exists("CloseRun.exe"), !updater || installs);
        QCOMPARE(f.exists("CloseRun.exe.sig"), !updater || installs);
        QCOMPARE(f.exists("KestrumN.exe"), installs);
        QCOMPARE(f.exists("KestrumN.exe.sig"), installs);
        QCOMPARE(f.exists("CloseRun.ini"), installs);
        QCOMPARE(f.form->state().gb_Update, installs);
        QCOMPARE(f.launcher.started.size(), installs ? 1 : 0);
        QCOMPARE(f.startUpWentOn(), startUpGoesOn);
    }

    void anUnsignedUpdaterInTheFolderStopsTheUpdateBeforeAnyDownload() {
        UpdateFixture f;
        writeFile(f.file("CloseRun.exe"), kUpdater);
        f.offerNewVersion();
        f.publish(kProgramDownload, kNewProgram, Publication::Raw);

        f.form->FormShow();
        f.activate(1);

        QCOMPARE(f.dialogs.texts(),
                 QStringList({"按確定後開始下載新版程式！", "更新錯誤：CloseRun.exe 沒有簽章檔"}));
        QCOMPARE(f.updateQueries(), QStringList{kVersionCheck});
        QCOMPARE(readFile(f.file("CloseRun.exe")), kUpdater);
        QVERIFY(!f.exists("KestrumN.exe"));
        QVERIFY(!f.exists("CloseRun.ini"));
        QVERIFY(f.launcher.started.isEmpty());
        QVERIFY(f.startUpWentOn());
    }

    void anUpdaterChangedBeforeItsStartIsNotStarted() {
        UpdateFixture f;
        f.placeSignedUpdater();
        f.offerNewVersion();
        f.publish(kProgramDownload, kNewProgram, Publication::Raw);
        f.form->FormShow();
        QVERIFY(f.form->state().gb_Update);

        writeFile(f.file("CloseRun.exe"), "MZ something else");
        f.activate(1);

        QCOMPARE(f.dialogs.lastText(),
                 QStringLiteral("更新錯誤：CloseRun.exe 的簽章不符：這不是我們簽署的程式檔"));
        QVERIFY(f.launcher.started.isEmpty());
        QVERIFY(!f.form->state().gb_Update);
        QTRY_VERIFY(f.startUpWentOn());
        QCOMPARE(f.closeCounter.closes, 0);
    }

    void aProgramFolderBig5CannotNameRefusesTheUpdate() {
        UpdateFixture f;
        f.form.reset();
        f.form = std::make_unique<TMainForm>(
            f.session, f.service, f.dialogs, f.clock, f.folder.path(),
            RunningProgram{f.folder.path() + QStringLiteral("软件/Kestrum"), f.launcher});
        f.placeSignedUpdater();
        f.server.reply(update(QStringLiteral("work=check&fileTime=")), "out=Y,2024-05-06 07:08:09");
        f.publish(kProgramDownload, kNewProgram, Publication::Raw);

        f.form->FormShow();
        f.activate(1);

        QCOMPARE(f.dialogs.lastText(), "更新錯誤：CloseRun.ini 的 ProgramFile 無法以 Big5 寫入：" +
                                           f.folder.path() + "软件/Kestrum");
        QVERIFY(!f.exists("CloseRun.ini"));
        QVERIFY(!f.form->state().gb_Update);
        QVERIFY(f.launcher.started.isEmpty());
    }
};

QTEST_MAIN(ProgramUpdateTest)
#include "ProgramUpdateTest.moc"
