/*
 * Checks what happens to patrol touches still waiting for upload when the clerk signs out or
 * closes the window. The fixture signs in, shows the main window and has the service refuse
 * uploads, so that a capture leaves two touches in gt_Place. The sign-out and close tests script
 * the clerk's answer before acting, then check the question, the touches and what followed. The
 * last test lets the uploads succeed and expects no question at all.
 */
#include "PatrolReaderSimulator.h"
#include "SignInWatch.h"
#include "billing/FeeTab.h"
#include "patrol/PatrolTab.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "shell/MainForm.h"
#include "signin/LoginForm.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingLauncher.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using devices::PatrolReaderSimulator;
using devices::PatrolScript;

namespace {

// Kept without a leading slash, as the server's reply() takes it; recorded request paths do have
// one.
const QString UploadPath = QStringLiteral("app_setNFC.php");

// The main window signed in to C01, with the patrol reader on COM3 holding two touches of the
// day before and the service refusing every upload, so that a capture leaves both waiting.
struct PatrolSessionFixture {
    // Members are destroyed in reverse order, so the reader, server, session and service outlive
    // the form that works with them.
    PatrolReaderSimulator reader{PatrolScript{
        {QByteArray::fromHex("003514140918E51234"), QByteArray::fromHex("004014140918031234")},
        10,
        3000,
        true}};
    HttpsTestServer server;
    TemporaryProgramFolder folder;
    SessionInfo session;
    ServiceClient service{session};
    RecordingDialogs dialogs;
    TestClock clock;
    RecordingLauncher launcher;
    // Created at the end of the constructor, once the settings, replies and sign-in it depends on
    // are in place.
    std::unique_ptr<TMainForm> form;

    PatrolSessionFixture() {
        // Points the service at the test server and COM3 at the simulated reader's device path.
        folder.writeSettings(QStringLiteral("[Service]\r\nBaseUrl=%1\r\nCaFile=%2\r\n[Serial]\r\n"
                                            "COM3=%3\r\n[Auto]\r\nUnifyNo=12345678\r\n")
                                 .arg(server.baseUrl(), server.caFile(), reader.devicePath()));
        // The lists come back successful but empty, so the start-up raises no dialog that the
        // tests would have to account for.
        server.reply(QStringLiteral("app_listaddressresident4.php"), "out=Y\n");
        server.reply(QStringLiteral("app_getAddressAlias.php"), "out=Y\n");
        server.reply(QStringLiteral("pc_manageFeeDiscount.php"), "out=Y\n[]");
        server.reply(QStringLiteral("pc_getOther3.php"), "out=Y\n[]");
        server.reply(QStringLiteral("pc_OverdueDisc.php"), "out=Y,");
        server.reply(UploadPath, "out=N,服務維護中");
        signInToTestCommunity(session, service, server, folder.path());
        // The update is not under test here.
        QFile(folder.path() + QStringLiteral("InUpdate.ini")).open(QIODevice::WriteOnly);
        form = std::make_unique<TMainForm>(session, service, dialogs, clock, folder.path(),
                                           RunningProgram{folder.path() + "Kestrum", launcher});
        form->show();
        // Waits for the start-up data, so that no test clicks while it is still loading.
        QTRY_VERIFY(form->state().cds_main_.Active());
    }

    // Captures the reader's two touches, which the service refuses.
    void captureRefused() {
        QTest::mouseClick(form->TabSheet8()->Button9, Qt::LeftButton);
        // The capture and its uploads run on after the click; the touches and the notice are
        // checked only once gi_Cmd has reached 99.
        QTRY_COMPARE_WITH_TIMEOUT(form->state().gi_Cmd, 99, 10000);
        QCOMPARE(form->state().gt_Place.size(), 2);
        QCOMPARE(dialogs.texts(),
                 QStringList{"尚有 2 筆巡邏紀錄未上傳成功，已保留，下次上傳時再送出。"});
        // Drops the notice and the refused uploads from the records, so that later checks see only
        // what signing out or closing caused.
        dialogs.clear();
        server.clearRequests();
    }

    qsizetype uploads() const {
        qsizetype count = 0;
        // Each comparison adds 1 for an upload and 0 for any other request.
        for (const RecordedRequest& request : server.requests())
            count += request.path == u'/' + UploadPath;
        return count;
    }
};

} // namespace

// Qt Test runs each test once per row of the slot with the same name and _data. Each run builds
// its own fixture, so touches never carry over.
class PatrolSessionTest : public QObject {
    Q_OBJECT

private slots:
    void signOutAsksBeforeDroppingTouches_data();
    void signOutAsksBeforeDroppingTouches();
    void closeAsksBeforeDroppingTouches_data();
    void closeAsksBeforeDroppingTouches();
    void nothingWaitingNothingAsked();
};

void PatrolSessionTest::signOutAsksBeforeDroppingTouches_data() {
    QTest::addColumn<bool>("agree");
    QTest::newRow("the clerk stays") << false;
    QTest::newRow("the clerk drops them") << true;
}

// Staying keeps the touches for the next upload under this sign-in; dropping them leaves
// nothing to upload under the next one.
void PatrolSessionTest::signOutAsksBeforeDroppingTouches() {
    QFETCH(bool, agree);
    PatrolSessionFixture fixture;
    fixture.captureRefused();
    fixture.dialogs.scriptAnswer(agree);
    bool signInOpened = false;
    // Set up before the click, so that it is ready when the sign-in window opens. It fills in the
    // form and submits it the way a clerk would.
    whenSignInOpens(*fixture.form, [&fixture, &signInOpened](TLoginForm& signIn) {
        signInOpened = true;
        signIn.Edit1->setText(QStringLiteral("clerk"));
        signIn.Edit2->setText(QStringLiteral("abcd"));
        // The reply signs in a different account, A002 in C02, so the change of AccountId shows
        // that the new sign-in went through.
        fixture.server.reply(QStringLiteral("app_login4.php"),
                             "out=Y,A002,,林美華,CO1,安和保全,1,C02,松園大廈,,0");
        signIn.Button1Click();
    });
    QTest::mouseClick(fixture.form->TabSheet1()->BitBtn9, Qt::LeftButton);

    // Exactly one dialog may appear, and it must be one the clerk can cancel.
    QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
    QCOMPARE(fixture.dialogs.shown().front().kind, RecordingDialogs::Kind::OkCancel);
    QCOMPARE(fixture.dialogs.lastText(),
             QStringLiteral("尚有 2 筆巡邏紀錄未上傳，登出後將捨棄、不再上傳。確定要登出嗎？"));
    if (!agree) {
        // Gives a sign-in window opened by mistake time to appear; the session must still belong
        // to A001.
        QTest::qWait(200);
        QVERIFY(!signInOpened);
        QCOMPARE(fixture.session.AccountId, QStringLiteral("A001"));
        QCOMPARE(fixture.form->state().gt_Place.size(), 2);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(fixture.session.AccountId, QStringLiteral("A002"), 10000);
    QTRY_VERIFY(fixture.form->isVisible());
    QVERIFY(fixture.form->state().gt_Place.isEmpty());
    // captureRefused() cleared the earlier requests, so a count of 0 means that nothing was sent
    // under either sign-in since then.
    QCOMPARE(fixture.uploads(), 0);
}

void PatrolSessionTest::closeAsksBeforeDroppingTouches_data() {
    QTest::addColumn<bool>("agree");
    QTest::newRow("the clerk stays") << false;
    QTest::newRow("the clerk drops them") << true;
}

// Unlike signing out, closing gives its result straight away: close() returns false when the
// window refuses to close, so it must equal the clerk's answer.
void PatrolSessionTest::closeAsksBeforeDroppingTouches() {
    QFETCH(bool, agree);
    PatrolSessionFixture fixture;
    fixture.captureRefused();
    fixture.dialogs.scriptAnswer(agree);
    QCOMPARE(fixture.form->close(), agree);
    QCOMPARE(fixture.dialogs.texts(),
             QStringList{"尚有 2 筆巡邏紀錄未上傳，關閉後將捨棄、不再上傳。確定要關閉嗎？"});
    // Dropping empties the list, while staying keeps both touches for a later upload.
    QCOMPARE(fixture.form->state().gt_Place.size(), agree ? 0 : 2);
    // Settings are written only by a close that goes ahead.
    QCOMPARE(fixture.folder.readSettings().contains(QStringLiteral("[Check]")), agree);
}

void PatrolSessionTest::nothingWaitingNothingAsked() {
    PatrolSessionFixture fixture;
    // Replaces the fixture's refusal before the capture starts, so both touches are accepted.
    fixture.server.reply(UploadPath, "out=Y,已登錄");
    QTest::mouseClick(fixture.form->TabSheet8()->Button9, Qt::LeftButton);
    // One upload is expected for each of the reader's two touches.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.uploads(), 2, 10000);
    QVERIFY(fixture.form->state().gt_Place.isEmpty());
    QVERIFY(fixture.form->close());
    // Covers the whole test: neither the successful capture nor the close may show a dialog.
    QVERIFY(fixture.dialogs.shown().empty());
}

QTEST_MAIN(PatrolSessionTest)
#include "PatrolSessionTest.moc"
