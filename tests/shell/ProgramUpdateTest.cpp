#include "SignInWatch.h"
#include "billing/FeeTab.h"
#include "billing/HouseholdChoiceBox.h"
#include "controls/TQComboBox.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// These queries are compared as literal text with what the server received, so parameter order and
// percent-encoding are part of what is tested.
const QString kUpdaterCheck = QStringLiteral("work=check&fileTime=&fileName=CloseRun.exe");
const QString kUpdaterDownload = QStringLiteral("work=download&fileName=CloseRun.exe");
// The time is that of the running program file, cut to the minute: the fixture stamps it 14:05:42
// and the query carries 14:05, with the space sent as + and the colon as %3A.
const QString kVersionCheck = QStringLiteral("work=check&fileTime=2018-09-22+14%3A05");
const QString kProgramDownload = QStringLiteral("work=download");
const QByteArray kNewProgram = "MZ the counter program, next version";
const QByteArray kUpdater = "MZ the updater";
const QString kCaption = QStringLiteral("翔岳POS刷卡系統");

// How a program file is published on the service.
enum class Publication {
    // Raw and Base64 serve the same intact file and differ in how the signature is sent; both are
    // expected to be accepted.
    Raw,
    Base64,
    NoSignature,
    OtherKey,
    // The signature is made over the intact bytes, so the altered file no longer matches it.
    FlippedBit,
    Cut,
    OverCap,
    NoFile,
    Stalled
};

// Gives the path and query under which a reply is scripted; a reply at any other query does not
// answer the request.
QString update(const QString& query) {
    return QStringLiteral("pc_fileUpdate.php?") + query;
}

// A file that cannot be opened reads as empty, so comparing with non-empty expected bytes also
// proves that the file exists.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces an existing file's contents. A failed or short write throws, so that a test cannot go
// on with a half-made folder and pass for the wrong reason.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

// A loopback port with nothing listening on it any more.
int closedPort() {
    // The port number is read before the server is destroyed on return, so by the time the caller
    // has the number the server is gone.
    const HttpsTestServer gone;
    return gone.port();
}

// Counts the close events the window receives, shown or not.
class CloseCounter : public QObject {
public:
    // Runs on across restarts of the window, since the fixture keeps one counter and installs it
    // on each new form.
    int closes = 0;

protected:
    // Returning false lets the event go on to the window, so counting does not change how the
    // window reacts to it.
    bool eventFilter(QObject*, QEvent* event) override {
        closes += event->type() == QEvent::Close;
        return false;
    }
};

// The main window of a counter whose program file dates from 2018-09-22 14:05, over a scripted
// service that signs with a key made for this test; the session is signed in already, so a
// start-up that goes on past the sign-in shows the community in status panel 2.
struct UpdateFixture {
    // Declaration order matters: service is built from session, and form comes last so that it is
    // destroyed first, while the server, dialogs, clock and launcher it works with still exist.
    HttpsTestServer server;
    TemporaryProgramFolder folder;
    TestSigningKey key;
    SessionInfo session;
    ServiceClient service{session};
    RecordingDialogs dialogs;
    TestClock clock;
    RecordingLauncher launcher;
    CloseCounter closeCounter;
    // The settings text as first written. Rows that need other settings derive a changed copy from
    // it and write that to the folder, leaving this member as it is.
    QString settings;
    // The path the window is told it runs from. A test may change it, but the change takes effect
    // at the next startAnew().
    QString runningProgram;
    std::unique_ptr<TMainForm> form;

    // The order is fixed: settings and program file must be in place before startAnew() creates
    // the window, and the sign-in must follow it because startAnew() clears the session.
    UpdateFixture() {
        // One arg() call with three values fills the places in a single pass, so a percent sign
        // inside a value cannot be taken for a later place marker.
        settings = QStringLiteral("[Service]\r\nBaseUrl=%1\r\nCaFile=%2\r\n[Update]\r\n"
                                  "PublicKey=%3\r\n[Auto]\r\nUnifyNo=12345678\r\n")
                       .arg(server.baseUrl(), server.caFile(), key.publicKeyBase64());
        folder.writeSettings(settings);
        runningProgram = programFile();
        writeFile(programFile(), "MZ the running counter");
        // The 42 seconds are there to show that they are dropped: the expected version check names
        // 14:05 only.
        FileTimes::setModified(programFile(), QDateTime(QDate(2018, 9, 22), QTime(14, 5, 42)));
        startAnew();
        signInToTestCommunity(session, service, server, folder.path());
        // Used when a test signs in through the form. The community name in this reply is the text
        // startUpWentOn() looks for in status panel 2.
        server.reply(QStringLiteral("app_login4.php"),
                     "out=Y,A001,,林美華,CO1,安和保全,1,C01,翠湖天地,,0");
        // These four replies succeed without bringing entries, so the loads after a sign-in raise
        // no notices that would disturb the tests' exact lists of texts.
        server.reply(QStringLiteral("app_listaddressresident4.php"), "out=Y\n");
        server.reply(QStringLiteral("app_getAddressAlias.php"), "out=Y\n");
        server.reply(QStringLiteral("pc_manageFeeDiscount.php"), "out=Y\n[]");
        server.reply(QStringLiteral("pc_getOther3.php"), "out=Y\n[]");
    }

    // The counter started again in its folder, with nobody signed in and the settings read anew.
    void startAnew() {
        // The old window is destroyed before the session is cleared and the new one built. Without
        // this line make_unique would create the second window while the first still existed.
        form.reset();
        // Assigns into the same object that service was built from, so the client and the new
        // window go on sharing one session.
        session = SessionInfo();
        form = std::make_unique<TMainForm>(session, service, dialogs, clock, folder.path(),
                                           RunningProgram{runningProgram, launcher});
        // A filter belongs to one window, so it has to be installed again on every new one.
        form->installEventFilter(&closeCounter);
    }

    // Once the sign-in opens: the notices shown before it are kept and the clerk signs in, or
    // closes it when that fails.
    void signInWhenAsked(QStringList& noticesBefore) {
        // The list is captured by reference and filled later, when the sign-in opens, so the
        // caller must keep it alive until then.
        whenSignInOpens(*form, [this, &noticesBefore](TLoginForm& signIn) {
            // Copied before the button is clicked, so a notice that the sign-in itself raises is
            // not counted among those of the update.
            noticesBefore = dialogs.texts();
            signIn.Edit1->setText(QStringLiteral("clerk"));
            signIn.Edit2->setText(QStringLiteral("abcd"));
            signIn.Button1Click();
            if (!session.signedIn())
                signIn.close();
        });
    }

    // The folder's path already ends in a separator, which is why names are appended to it
    // directly here and in file().
    QString programFile() const { return folder.path() + QStringLiteral("Kestrum"); }
    QString file(const QString& name) const { return folder.path() + name; }
    bool exists(const QString& name) const { return QFile::exists(file(name)); }
    // Unlike exists(), this is false for a folder. Two failure rows put a folder where a file
    // should be written, and exists() would take it for the file.
    bool isFile(const QString& name) const { return QFileInfo(file(name)).isFile(); }

    // Puts the updater and its matching signature in place, so that the start-up goes straight to
    // the version check without fetching an updater first.
    void placeSignedUpdater() {
        writeFile(file("CloseRun.exe"), kUpdater);
        writeFile(file("CloseRun.exe.sig"), key.sign(kUpdater));
    }

    // Scripts the download of bytes at query and of its signature at query + "&sig=1".
    void publish(const QString& query, const QByteArray& bytes, Publication publication) {
        // Taken from the intact bytes, before any of the cases below alters what is served.
        const QByteArray signature = key.sign(bytes);
        QByteArray served = bytes;
        switch (publication) {
        case Publication::Cut:
            // Sends the whole content but announces 100 bytes more. For the 14 bytes of kUpdater
            // the reply promises 114, and the expected notice names both numbers.
            server.replyCut(update(query), bytes, bytes.size() + 100);
            break;
        case Publication::OverCap:
            // Announces 209715201 bytes, one more than the 209715200 named in the expected notice,
            // while sending only the few real ones.
            server.replyCut(update(query), bytes, 200LL * 1024 * 1024 + 1);
            break;
        case Publication::NoFile:
            server.reply(update(query), "找不到更新檔案。", 404);
            break;
        case Publication::Stalled:
            // The three seconds exceed the one-second Timeout that the row using this case writes
            // into the settings.
            server.replyAfter(update(query), std::chrono::seconds(3), bytes);
            break;
        case Publication::FlippedBit:
            // Byte 3 of both test programs is the t of "the": 0x74 with bit 0x10 flipped becomes
            // 0x64, so "MZ the" is served as "MZ dhe". The length stays the same, which leaves the
            // signature as the one thing that can reveal the change.
            served[3] = static_cast<char>(served[3] ^ 0x10);
            [[fallthrough]];
        default:
            server.reply(update(query), served);
        }
        // The signature is scripted even when the download is meant to fail. The expected query
        // lists then show that it is not asked for after a failed download.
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

    // A reply of out=Y with a time offers a newer version, and that time becomes the file time of
    // the download; out=0 means that there is nothing newer. Tests pass another reply to make the
    // time unreadable.
    void offerNewVersion(const QByteArray& checkReply = "out=Y,2024-05-06 07:08:09") {
        server.reply(update(kVersionCheck), checkReply);
    }

    // The time in the check reply is the one the stored CloseRun.exe is expected to carry
    // afterwards.
    void offerUpdater(Publication publication) {
        server.reply(update(kUpdaterCheck), "out=Y,2018-01-02 03:04:05");
        publish(kUpdaterDownload, kUpdater, publication);
    }

    // A signed updater in the folder, and a new version published so.
    void offerNewVersionPublished(Publication publication) {
        placeSignedUpdater();
        offerNewVersion();
        publish(kProgramDownload, kNewProgram, publication);
    }

    // The settings with text put in before "[Update]": the end of the [Service] section.
    void addServiceSettings(const QString& text) {
        // replace() changes the string it is called on, so it works on a copy. With
        // "Timeout=1\r\n" the new line lands after CaFile and before [Update], and is read by the
        // window at the next startAnew().
        folder.writeSettings(QString(settings).replace("[Update]", text + "[Update]"));
    }

    // Keeps the requests in the order in which they arrived and leaves out those of the sign-in
    // and the community's loads, so tests can compare the exact sequence of update steps.
    QStringList updateQueries() const {
        QStringList queries;
        for (const RecordedRequest& request : server.requests())
            if (request.path == u"/pc_fileUpdate.php")
                queries << request.query;
        return queries;
    }

    // What the start-up loaded for the community: the pickers' entries, the discount rules'
    // months and the other fee items.
    QStringList communityData() const {
        QStringList data;
        // The first three pickers are expected to hold roads and the last two buildings, which is
        // why one road and one building come out as five entries.
        const HouseholdChoiceBox& pickers = *form->TabSheet1()->GroupBox4;
        for (const TQComboBox* list : {pickers.QComboBox1, pickers.QComboBox2, pickers.QComboBox3,
                                       pickers.QComboBox5, pickers.QComboBox6})
            for (int i = 0; i < list->count(); ++i)
                data << list->itemText(i);
        // Each row is joined from its first two fields, for example "6 0.95" for months and
        // discount, or a fee item's id and name.
        for (MemoryTable* table : std::initializer_list<MemoryTable*>{&form->state().ClientDataSet1,
                                                                      &form->state().cds_other_}) {
            // A table that was never filled or has been closed adds nothing, so a refused load
            // shows up as an empty list.
            if (!table->Active())
                continue;
            for (table->First(); !table->Eof(); table->Next())
                data << table->Fields(0).AsString() + u' ' + table->Fields(1).AsString();
        }
        return data;
    }

    // The start-up went past the sign-in: status panel 2 shows the community.
    bool startUpWentOn() const { return form->statusPanel(2)->text() == u"翠湖天地"; }

    // Delivers the event directly to the window before returning, without needing a window system
    // to activate it. Asking for several in a row checks that repeated activations do not start
    // the updater again.
    void activate(int times) {
        for (int i = 0; i < times; ++i) {
            QEvent activation(QEvent::WindowActivate);
            QCoreApplication::sendEvent(form.get(), &activation);
        }
    }
};

} // namespace

// QTest stores test data in QVariant, which needs these declarations for types of its own; they
// have to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Publication)
using Setup = void (*)(UpdateFixture&);
// Setup is a plain function pointer, so the rows can pass lambdas only as long as they capture
// nothing; whatever they need has to come from the fixture.
Q_DECLARE_METATYPE(Setup)

class ProgramUpdateTest : public QObject {
    Q_OBJECT

private slots:
    // With InUpdate.ini in the folder the start-up asks the service nothing about updates and goes
    // on to the community.
    void theMarkerSkipsTheUpdate() {
        UpdateFixture f;
        writeFile(f.file("InUpdate.ini"), "");
        // Disabled by hand so that the check below proves that the start-up enables it, rather
        // than finding it enabled from the beginning.
        f.form->TabSheet1()->BitBtn10->setEnabled(false);
        f.form->FormShow();
        QVERIFY(f.updateQueries().isEmpty());
        QVERIFY(f.form->TabSheet1()->BitBtn10->isEnabled());
        QVERIFY(f.startUpWentOn());
        QVERIFY(f.dialogs.shown().empty());
    }

    // With no CloseRun.exe in the folder, the updater and its signature are fetched before the
    // version check; that check then reports nothing newer, so no notice appears.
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
        // The file has to carry the time given by the service, not the moment at which it was
        // written.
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
    // Follows one update from the notice to the close of the window, checking the files and their
    // exact contents on the way. FormShow() is called directly, so in the first row the window is
    // not active until activate() says so.
    void aNewVersionIsFetchedAndHandedToTheUpdaterOnce() {
        QFETCH(bool, activeBefore);
        QFETCH(QString, title);
        UpdateFixture f;
        f.placeSignedUpdater();
        if (activeBefore) {
            // The marker lets a first start-up pass without an update, so the window is shown and
            // active before the second one begins.
            writeFile(f.file("InUpdate.ini"), "");
            f.form->show();
            QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
            QTRY_VERIFY(f.startUpWentOn());
            QFile::remove(f.file("InUpdate.ini"));
            // Cleared because the first start-up has already filled it; otherwise startUpWentOn()
            // would report the earlier pass as the result of the second.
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
        // CloseRun.ini is written in Big5, so the Chinese parts of the title are expected as their
        // Big5 bytes while POS and the version number stay as they are.
        QByteArray titleBytes = title.toUtf8();
        titleBytes.replace("翔岳POS刷卡系統", QByteArray::fromHex("b5bea9a8") + "POS" +
                                                  QByteArray::fromHex("a8eaa564a874b2ce"));
        // The whole file is compared, so the order of the five keys, the native separators and the
        // CRLF line ends all count.
        QCOMPARE(readFile(f.file("CloseRun.ini")),
                 "ProgramTitle=" + titleBytes + "\r\nProgramFile=" + folder +
                     "Kestrum\r\nAutoRun=Y\r\nUpdateFile=" + folder +
                     "KestrumN.exe\r\nTargetFile=" + folder + "Kestrum\r\n");
        // At this point the update is ready but not yet handed over: the flag is set and the
        // start-up has stopped short of the community.
        QVERIFY(f.form->state().gb_Update);
        QVERIFY(!f.startUpWentOn());

        // A window that was active beforehand gets no new activation here, so in that row the
        // updater has to start without one.
        if (!activeBefore)
            f.activate(3);
        QTRY_COMPARE(f.launcher.started, QStringList{f.file("CloseRun.exe")});
        // Sent after the updater has started; the counts below must still be one start and one
        // close.
        f.activate(2);
        QVERIFY(QFileInfo(f.file("CloseRun.exe")).isExecutable());
        QTRY_COMPARE_WITH_TIMEOUT(f.closeCounter.closes, 1, 2000);
        QCOMPARE(f.launcher.started.size(), 1);
        // An update must leave the counter's settings file byte for byte as it was.
        QCOMPARE(readFile(f.folder.settingsPath()), settingsBefore);
    }

    void aFailedOrRefusedCheckIsSilent_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::newRow("nothing newer") << QByteArray("out=0,2018-01-02 03:04:05") << 200;
        QTest::newRow("refused") << QByteArray("out=N,找不到更新檔案。") << 200;
        QTest::newRow("error status") << QByteArray("oops") << 500;
    }
    // After any of these replies the start-up goes on as if no update existed: no notice, no
    // download, no flag. The signed updater in the folder keeps the version check the single
    // request.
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

    // Whatever fails, one notice says what, the sign-in follows with the running version, and
    // the next start tries the same again.
    void everyFailureOfTheUpdateEndsInTheSignIn_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("updateQueries");
        QTest::addColumn<QStringList>("notices"); // of the last one, its beginning
        QTest::addColumn<bool>("prepared");       // the new version and its instructions in place
        const QString offered = QStringLiteral("按確定後開始下載新版程式！");
        const QStringList fetchingTheUpdater{kUpdaterCheck, kUpdaterDownload};
        const QStringList fetchingTheNewVersion{kVersionCheck, kProgramDownload};
        const QStringList signedNewVersion =
            fetchingTheNewVersion + QStringList{kProgramDownload + "&sig=1"};
        // prepared defaults to false because the last row alone gets far enough to leave the new
        // version and its instructions in place.
        const auto row = [](const char* name, Setup setup, const QStringList& queries,
                            const QStringList& notices, bool prepared = false) {
            QTest::newRow(name) << setup << queries << notices << prepared;
        };

        // A first installation on a PC that starts before the network.
        row("nothing listening",
            [](UpdateFixture& f) {
                // Points BaseUrl at a dead port, so the test server sees no request and the
                // expected query list is empty.
                f.folder.writeSettings(
                    QString(f.settings)
                        .replace(f.server.baseUrl(),
                                 QStringLiteral("https://127.0.0.1:%1/").arg(closedPort())));
            },
            {}, {"更新錯誤：查詢 CloseRun.exe 的檔案時間失敗：連線錯誤："});
        row("the updater's check refused",
            [](UpdateFixture& f) {
                // The text after out=N is the service's own reason, and the notice is expected to
                // repeat it.
                f.server.reply(update(kUpdaterCheck), "out=N,找不到更新檔案。");
            },
            {kUpdaterCheck}, {"更新錯誤：查詢 CloseRun.exe 的檔案時間失敗：找不到更新檔案。"});
        row("the updater's check failing on the service",
            [](UpdateFixture& f) { f.server.reply(update(kUpdaterCheck), "oops", 500); },
            {kUpdaterCheck}, {"更新錯誤：查詢 CloseRun.exe 的檔案時間失敗：連線錯誤：HTTP 500"});
        row("the updater's check without a time",
            [](UpdateFixture& f) { f.server.reply(update(kUpdaterCheck), "out=Y,明天"); },
            {kUpdaterCheck},
            {"更新錯誤：查詢 CloseRun.exe 的檔案時間失敗：「明天」不是有效的日期時間"});
        row("the updater not on the service",
            [](UpdateFixture& f) { f.offerUpdater(Publication::NoFile); }, fetchingTheUpdater,
            {"更新錯誤：無法下載 CloseRun.exe：HTTP 404"});
        row("the updater cut short", [](UpdateFixture& f) { f.offerUpdater(Publication::Cut); },
            fetchingTheUpdater,
            {QStringLiteral(
                 "更新錯誤：無法下載 CloseRun.exe：下載不完整：收到 %1 位元組，應有 %2 位元組")
                 .arg(kUpdater.size())
                 .arg(kUpdater.size() + 100)});
        row("the version check without a time",
            [](UpdateFixture& f) {
                f.placeSignedUpdater();
                f.offerNewVersion("out=Y,找不到更新檔案。");
            },
            {kVersionCheck},
            {"更新錯誤：查詢 KestrumN.exe 的檔案時間失敗：「找不到更新檔案。」不是有效的日期時間"});
        row("the new version not on the service",
            [](UpdateFixture& f) { f.offerNewVersionPublished(Publication::NoFile); },
            fetchingTheNewVersion, {offered, "更新錯誤：無法下載 KestrumN.exe：HTTP 404"});
        row("the new version cut short",
            [](UpdateFixture& f) { f.offerNewVersionPublished(Publication::Cut); },
            fetchingTheNewVersion,
            {offered,
             QStringLiteral(
                 "更新錯誤：無法下載 KestrumN.exe：下載不完整：收到 %1 位元組，應有 %2 位元組")
                 .arg(kNewProgram.size())
                 .arg(kNewProgram.size() + 100)});
        row("the new version over the cap",
            [](UpdateFixture& f) { f.offerNewVersionPublished(Publication::OverCap); },
            fetchingTheNewVersion,
            {offered, "更新錯誤：無法下載 KestrumN.exe：檔案大於 209715200 位元組，不予下載"});
        row("the new version timed out",
            [](UpdateFixture& f) {
                // Shortens the client's timeout to one second so that the reply held back for
                // three seconds fails.
                f.addServiceSettings(QStringLiteral("Timeout=1\r\n"));
                f.offerNewVersionPublished(Publication::Stalled);
            },
            fetchingTheNewVersion, {offered, "更新錯誤：無法下載 KestrumN.exe："});
        // Run as root, the test cannot take the right to write from a folder: a folder stands
        // where the new version is to be written.
        row("the program folder not writable",
            [](UpdateFixture& f) {
                // Although the download is published in full, the expected list ends with the
                // version check: the target has to prove writable before anything is downloaded.
                f.offerNewVersionPublished(Publication::Raw);
                // The folder inside makes KestrumN.exe a folder that is not empty, so it cannot be
                // cleared away by a plain remove.
                QDir(f.folder.path()).mkpath(QStringLiteral("KestrumN.exe/in the way"));
            },
            {kVersionCheck},
            {offered, "更新錯誤：無法下載 KestrumN.exe：Filename refers to a directory"});
        row("the instructions not writable",
            [](UpdateFixture& f) {
                // The download and its signature succeed here and the failure comes with
                // CloseRun.ini. As prepared is false, the new version already fetched must not
                // stay behind.
                f.offerNewVersionPublished(Publication::Raw);
                QDir(f.folder.path()).mkpath(QStringLiteral("CloseRun.ini/in the way"));
            },
            signedNewVersion, {offered, "更新錯誤：無法寫入 "});
        // Found out before the whole program is downloaded for nothing.
        row("a program path Big5 cannot hold",
            [](UpdateFixture& f) {
                // These simplified characters have no Big5 code. No program file exists at this
                // path either, so the version check goes out without a time and needs a reply of
                // its own.
                f.runningProgram = f.folder.path() + QStringLiteral("软件/Kestrum");
                f.placeSignedUpdater();
                f.server.reply(update(QStringLiteral("work=check&fileTime=")),
                               "out=Y,2024-05-06 07:08:09");
            },
            {"work=check&fileTime="},
            {offered, "更新錯誤：CloseRun.ini 的 ProgramFile 無法以 Big5 寫入："});
        row(
            "an updater that cannot start",
            [](UpdateFixture& f) {
                f.offerNewVersionPublished(Publication::Raw);
                // The sole failure after everything has been prepared, so both files stay. The
                // launcher records an attempt even when it fails, which the count at the end of
                // the test relies on.
                f.launcher.fails = true;
            },
            signedNewVersion, {offered, "更新錯誤：無法啟動 CloseRun.exe"}, true);
    }
    void everyFailureOfTheUpdateEndsInTheSignIn() {
        QFETCH(Setup, setup);
        QFETCH(QStringList, updateQueries);
        QFETCH(QStringList, notices);
        QFETCH(bool, prepared);
        UpdateFixture f;
        // Has to run before startAnew(), which is when changed settings and a changed program path
        // reach the window.
        setup(f);

        // The second round proves that a failure leaves nothing behind that would make the next
        // start skip the update or behave differently.
        for (int start = 1; start <= 2; ++start) {
            f.startAnew();
            f.dialogs.clear();
            // Recorded requests are dropped so that the comparison below covers this start alone;
            // the scripted replies stay.
            f.server.clearRequests();
            QStringList noticesBeforeSignIn;
            // Prepared before the window is shown, because the sign-in may open while the start-up
            // is still running.
            f.signInWhenAsked(noticesBeforeSignIn);
            f.form->show();

            // The list is filled when the sign-in opens, so this waits for the update to have
            // given up. The long limit leaves room for the rows that wait for a network failure.
            QTRY_VERIFY_WITH_TIMEOUT(!noticesBeforeSignIn.isEmpty(), 10000);
            QCOMPARE(noticesBeforeSignIn.size(), notices.size());
            // Earlier notices must match exactly; the last one is compared by its beginning, since
            // it may end in a system's error text or a path.
            QCOMPARE(noticesBeforeSignIn.mid(0, notices.size() - 1),
                     notices.mid(0, notices.size() - 1));
            QVERIFY2(noticesBeforeSignIn.last().startsWith(notices.last()),
                     qPrintable(noticesBeforeSignIn.last()));
            QCOMPARE(f.updateQueries(), updateQueries);
            // With no service the clerk cannot sign in either, so signInWhenAsked() closes the
            // sign-in and the main window is expected to disappear.
            if (updateQueries.isEmpty()) {
                // The sign-in tells of the service it cannot reach as it always does.
                QVERIFY2(f.dialogs.lastText().startsWith(QStringLiteral("連線錯誤：")),
                         qPrintable(f.dialogs.lastText()));
                QTRY_VERIFY(!f.form->isVisible());
            } else {
                QTRY_VERIFY(f.startUpWentOn());
                // A successful sign-in after the failed update must add no further notice.
                QCOMPARE(f.dialogs.texts(), noticesBeforeSignIn);
            }
            QVERIFY(!f.form->state().gb_Update);
            QCOMPARE(f.isFile("KestrumN.exe"), prepared);
            QCOMPARE(f.isFile("CloseRun.ini"), prepared);
        }
        // One attempt for each of the two starts, and none where the update failed earlier.
        QCOMPARE(f.launcher.started.size(), prepared ? 2 : 0);
    }

    // A file whose signature is missing or wrong is not kept; the start-up goes on with the
    // sign-in.
    void onlySignedProgramFilesAreKeptOrStarted_data() {
        QTest::addColumn<bool>("updater");
        QTest::addColumn<Publication>("publication");
        QTest::addColumn<QString>("error");
        const auto row = [](const char* name, bool updater, Publication publication,
                            const QString& error) {
            QTest::newRow(name) << updater << publication << error;
        };
        // An empty error marks a row in which the update is expected to install.
        row("new version, raw", false, Publication::Raw, {});
        row("new version, base64", false, Publication::Base64, {});
        row("new version, no signature", false, Publication::NoSignature,
            "更新錯誤：服務沒有提供 KestrumN.exe 的簽章：HTTP 404");
        row("new version, another key", false, Publication::OtherKey,
            "更新錯誤：KestrumN.exe 的簽章不符：這不是我們簽署的程式檔");
        row("new version, one flipped bit", false, Publication::FlippedBit,
            "更新錯誤：KestrumN.exe 的簽章不符：這不是我們簽署的程式檔");
        row("updater, raw", true, Publication::Raw, {});
        row("updater, no signature", true, Publication::NoSignature,
            "更新錯誤：服務沒有提供 CloseRun.exe 的簽章：HTTP 404");
        row("updater, one flipped bit", true, Publication::FlippedBit,
            "更新錯誤：CloseRun.exe 的簽章不符：這不是我們簽署的程式檔");
    }
    // A single pair of expectations covers both files: installs tells whether the whole update
    // went through, and updater tells which of the two files was under test.
    void onlySignedProgramFilesAreKeptOrStarted() {
        QFETCH(bool, updater);
        QFETCH(Publication, publication);
        QFETCH(QString, error);
        UpdateFixture f;
        // The file that is not under test is always a good one, so a failure can only come from
        // the other.
        if (updater) {
            f.offerUpdater(publication);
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
        // A missing updater is fetched before the version check, so when it is refused the offer
        // of a new version is never shown. A refused new version comes after the offer and gives
        // both notices.
        if (!updater || installs)
            expectedTexts << "按確定後開始下載新版程式！";
        if (!installs)
            expectedTexts << error;
        QCOMPARE(f.dialogs.texts(), expectedTexts);
        // When the new version is under test, the updater was placed by the test itself and must
        // survive a refused download.
        QCOMPARE(f.exists("CloseRun.exe"), !updater || installs);
        QCOMPARE(f.exists("CloseRun.exe.sig"), !updater || installs);
        QCOMPARE(f.exists("KestrumN.exe"), installs);
        QCOMPARE(f.exists("KestrumN.exe.sig"), installs);
        QCOMPARE(f.exists("CloseRun.ini"), installs);
        QCOMPARE(f.form->state().gb_Update, installs);
        // Two activations were sent, so a count of one also shows that the second does not start
        // the updater again.
        QCOMPARE(f.launcher.started.size(), installs ? 1 : 0);
        QCOMPARE(f.startUpWentOn(), !installs);
    }

    // After a sign-out the new community's start-up shows its own data or none, never the
    // earlier community's, whether the update or a load fails.
    void aSignOutLeavesNothingOfTheEarlierCommunity_data() {
        QTest::addColumn<bool>("updateFails");
        QTest::addColumn<QByteArray>("loadReply"); // every load's, prefixed by its data
        QTest::addColumn<QStringList>("shown");
        // One road in three pickers, one building in two, then the discount rule and the fee item,
        // in the order in which communityData() lists them.
        const QStringList secondCommunity{"民生路", "民生路",    "民生路",        "甲棟",
                                          "甲棟",   "12 0.9167", "8 大型垃圾清運"};
        QTest::newRow("the update fails") << true << QByteArray("out=Y\n") << secondCommunity;
        QTest::newRow("the update fails, the loads are refused")
            << true << QByteArray("out=N\n查無此社區") << QStringList();
        QTest::newRow("the loads are refused")
            << false << QByteArray("out=N\n查無此社區") << QStringList();
        // Without the line break after out=Y the reply counts as having no data, and scriptLoads()
        // sends it alone.
        QTest::newRow("the loads bring no data") << false << QByteArray("out=Y") << QStringList();
    }
    // Runs two start-ups in one window, with a sign-out between them. The first fills the pickers
    // and tables, so that anything left over from it would show up in the second comparison.
    void aSignOutLeavesNothingOfTheEarlierCommunity() {
        QFETCH(bool, updateFails);
        QFETCH(QByteArray, loadReply);
        QFETCH(QStringList, shown);
        UpdateFixture f;
        f.placeSignedUpdater();
        f.server.reply(update(kVersionCheck), "out=0,2018-01-02 03:04:05");
        const auto scriptLoads = [&f](const QByteArray& prefix, const char* road,
                                      const char* building, const QByteArray& rule,
                                      const QByteArray& item) {
            // Data is added for the exact prefix "out=Y\n" and no other; a refusal is sent as it
            // stands.
            const bool withData = prefix == "out=Y\n";
            const auto body = [&](const QByteArray& data) {
                return withData ? prefix + data : prefix;
            };
            f.server.reply(QStringLiteral("app_listaddressresident4.php"),
                           body(QByteArray("[{\"id\":\"11\",\"name\":\"") + road + "\"}]"));
            f.server.reply(QStringLiteral("app_getAddressAlias.php"),
                           body(QByteArray("[{\"addressid\":\"501\",\"id\":\"5\",\"name\":\"") +
                                building + "\"}]"));
            f.server.reply(QStringLiteral("pc_manageFeeDiscount.php"), body("[" + rule + "]"));
            f.server.reply(QStringLiteral("pc_getOther3.php"), body("[" + item + "]"));
        };
        scriptLoads("out=Y\n", "中正路", "A棟",
                    R"({"折扣月數":"6","折扣":"0.95","種類":"1","id":"4"})",
                    R"({"id":"4","item":"汽車位清潔費","fee":"300"})");
        f.form->show();
        // The second set of replies may be scripted only after this wait, or the first start-up
        // could receive them. It also proves that there is earlier data to be cleared.
        QTRY_COMPARE(f.communityData(), QStringList({"中正路", "中正路", "中正路", "A棟", "A棟",
                                                     "6 0.95", "4 汽車位清潔費"}));

        // Takes the place of the out=0 reply. When the update is not meant to fail, that earlier
        // reply stays in force for the second version check.
        if (updateFails)
            f.offerNewVersion("out=Y,不是時間");
        scriptLoads(loadReply, "民生路", "甲棟",
                    R"({"折扣月數":"12","折扣":"0.9167","種類":"2","id":"7"})",
                    R"({"id":"8","item":"大型垃圾清運","fee":"500"})");
        f.server.reply(QStringLiteral("app_login4.php"),
                       "out=Y,A002,,林美華,CO1,安和保全,1,C02,松園大廈,,0");
        QStringList noticesBeforeSignIn;
        // Has to be set before the click, which signs out and so brings up the sign-in.
        f.signInWhenAsked(noticesBeforeSignIn);
        QTest::mouseClick(f.form->TabSheet1()->BitBtn9, Qt::LeftButton);

        // The list is compared as soon as the name changes, so the new community's data, or its
        // absence, must be settled by the time the name is shown.
        QTRY_COMPARE(f.form->statusPanel(2)->text(), QStringLiteral("松園大廈"));
        QCOMPARE(f.communityData(), shown);
        QCOMPARE(f.dialogs.texts().contains(
                     "更新錯誤：查詢 KestrumN.exe 的檔案時間失敗：「不是時間」不是有效的日期時間"),
                 updateFails);
    }

    // An updater from before updates were signed, or one changed since, is put aside and never
    // started; ours is fetched in its place and the update goes ahead.
    void anUpdaterThatIsNotOursIsReplacedBeforeTheUpdate_data() {
        QTest::addColumn<QByteArray>("signature"); // kept beside it; none when empty
        QTest::newRow("without a signature") << QByteArray();
        // A valid signature of exactly these bytes, made with a throwaway key, so the key is the
        // one thing wrong with it.
        QTest::newRow("signed with another key") << TestSigningKey().sign("MZ an old updater");
    }
    void anUpdaterThatIsNotOursIsReplacedBeforeTheUpdate() {
        QFETCH(QByteArray, signature);
        UpdateFixture f;
        writeFile(f.file("CloseRun.exe"), "MZ an old updater");
        if (!signature.isEmpty())
            writeFile(f.file("CloseRun.exe.sig"), signature);
        // A file put aside earlier occupies the name already, so the test also covers replacing
        // it.
        writeFile(f.file("CloseRun.exe.unsigned"), "MZ one put aside before");
        f.offerUpdater(Publication::Raw);
        f.offerNewVersion();
        f.publish(kProgramDownload, kNewProgram, Publication::Raw);

        f.form->FormShow();
        f.activate(1);

        QCOMPARE(f.dialogs.texts(), QStringList{"按確定後開始下載新版程式！"});
        // An updater is present, so the version check comes first. Its signature is looked at once
        // there is a new version to install, and the replacement is fetched before the program
        // itself.
        QCOMPARE(f.updateQueries(), QStringList({kVersionCheck, kUpdaterCheck, kUpdaterDownload,
                                                 kUpdaterDownload + "&sig=1", kProgramDownload,
                                                 kProgramDownload + "&sig=1"}));
        QCOMPARE(readFile(f.file("CloseRun.exe.unsigned")), QByteArray("MZ an old updater"));
        QCOMPARE(readFile(f.file("CloseRun.exe")), kUpdater);
        QCOMPARE(readFile(f.file("CloseRun.exe.sig")), f.key.sign(kUpdater));
        QCOMPARE(FileTimes::modified(f.file("CloseRun.exe")),
                 QDateTime(QDate(2018, 1, 2), QTime(3, 4, 5)));
        QVERIFY(f.form->state().gb_Update);
        QCOMPARE(f.launcher.started, QStringList{f.file("CloseRun.exe")});
    }

    // The signature is checked again at the moment of starting, not just when the update is
    // prepared.
    void anUpdaterChangedBeforeItsStartIsNotStarted() {
        UpdateFixture f;
        f.placeSignedUpdater();
        f.offerNewVersion();
        f.publish(kProgramDownload, kNewProgram, Publication::Raw);
        f.form->FormShow();
        QVERIFY(f.form->state().gb_Update);

        // Changed between preparation and activation, with the signature file left as it was, so
        // the two no longer belong together.
        writeFile(f.file("CloseRun.exe"), "MZ something else");
        f.activate(1);

        QCOMPARE(f.dialogs.lastText(),
                 QStringLiteral("更新錯誤：CloseRun.exe 的簽章不符：這不是我們簽署的程式檔"));
        QVERIFY(f.launcher.started.isEmpty());
        // The flag set by the preparation has to be taken back, and the start-up then goes on to
        // the community with the window still open.
        QVERIFY(!f.form->state().gb_Update);
        QTRY_VERIFY(f.startUpWentOn());
        QCOMPARE(f.closeCounter.closes, 0);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the code generated by moc has to be
// included after it.
QTEST_MAIN(ProgramUpdateTest)
#include "ProgramUpdateTest.moc"
