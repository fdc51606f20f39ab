/*
 * Runs the sign-in window against a scripted HTTPS service and checks what it sends, what it
 * stores and what it tells its host. A row scripts the replies, types the three inputs and calls
 * the button or list handlers directly, then reads the session, the recorded host calls and the
 * dialogs. A reply with one community signs in straight away; a reply with several shows a list,
 * and the pick completes the sign-in. The handlers finish their exchange before they return, so
 * the rows check without waiting.
 */
#include "platform/sys/ProgramSettings.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "signin/LoginForm.h"
#include "signin/SignInHost.h"
#include "support/HttpsTestServer.h"
#include "support/PeakMemory.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// Stands in for the main window and keeps what the sign-in passes to it. Calls to show and close
// are counted, so a repeated call fails a comparison with 1.
struct RecordingHost final : SignInHost {
    QString companyName, accountName;
    // Empty until setOverdueDiscount is called, which tells "never set" from "set to off".
    std::optional<bool> overdueDiscount;
    int mainWindowShown = 0;
    int mainWindowClosed = 0;

    void showAccount(const QString& company, const QString& account) override {
        companyName = company;
        accountName = account;
    }
    void setOverdueDiscount(bool on) override { overdueDiscount = on; }
    void showMainWindow() override { ++mainWindowShown; }
    void closeMainWindow() override { ++mainWindowClosed; }
};

// One sign-in window over a scripted service in a program folder of its own.
struct SignInFixture {
    // Members are built in this order and destroyed in reverse. The form uses nearly all the
    // others, so it comes last; service is built on session and must follow it.
    HttpsTestServer server;
    TemporaryProgramFolder folder;
    SessionInfo session;
    ServiceClient service{session};
    RecordingDialogs dialogs;
    RecordingHost host;
    TestClock clock;
    // These two are pointers because they can only be built in the constructor body, after the
    // settings file has been written.
    std::unique_ptr<ProgramSettings> settings;
    std::unique_ptr<TLoginForm> form;

    explicit SignInFixture(const QString& storedSettings = {}) {
        // The stored settings follow the [Service] lines, so they either add keys to that section
        // or open one of their own. The file has to exist before ProgramSettings is built from the
        // folder.
        folder.writeSettings(QStringLiteral("[Service]\nBaseUrl=%1\nCaFile=%2\n%3")
                                 .arg(server.baseUrl(), server.caFile(), storedSettings));
        settings = std::make_unique<ProgramSettings>(folder.path());
        form = std::make_unique<TLoginForm>(session, service, dialogs, host, clock, *settings);
        // The handler is called without showing the window. Rows therefore test the list with
        // isHidden(): a child of a window that is not shown is never isVisible(), whatever its own
        // state.
        form->FormShow();
    }

    void enter(const QString& businessNumber, const QString& account, const QString& password) {
        form->Edit3->setText(businessNumber);
        form->Edit1->setText(account);
        form->Edit2->setText(password);
    }
};

// Eleven fields: the seventh is 1, the eighth and ninth are the community's id and name, and the
// last is the overdue switch handed to the host.
const QByteArray oneCommunity = "out=Y,A001,,林美華,CO1,安和保全股份有限公司,1,C01,翠湖天地社區,,1";
// Here the seventh field is 0 and pairs of id and name follow it, as many as there are
// communities.
const QByteArray twoCommunities =
    "out=Y,A002,,陳志明,CO1,安和保全股份有限公司,0,C01,翠湖天地,C02,松園大廈";

} // namespace

class LoginTest : public QObject {
    Q_OBJECT

private slots:
    // Each row leaves the earlier inputs valid and breaks the next one. "all empty" breaks all
    // three, yet expects only the first message, which fixes the order of the checks.
    void checksInputsInOrderAndSendsNothing_data() {
        QTest::addColumn<QString>("businessNumber");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "請填入保全公司統一編號。";
        QTest::newRow("no account") << "12345678"
                                    << ""
                                    << ""
                                    << "請填入帳號。";
        QTest::newRow("no password") << "12345678"
                                     << "clerk"
                                     << ""
                                     << "請填寫密碼。";
        // Three characters are refused here while the other rows sign in with the four of "abcd",
        // so the limit lies between them.
        QTest::newRow("three characters") << "12345678"
                                          << "clerk"
                                          << "abc"
                                          << "密碼太短。";
    }
    void checksInputsInOrderAndSendsNothing() {
        QFETCH(QString, businessNumber);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, message);
        SignInFixture fixture;
        fixture.enter(businessNumber, account, password);
        fixture.form->Button1Click();
        QCOMPARE(fixture.dialogs.texts(), QStringList{message});
        QCOMPARE(fixture.dialogs.shown().front().caption, QStringLiteral("登入系統"));
        // The inputs are checked before anything goes out, so a rejected entry costs no request.
        QVERIFY(fixture.server.requests().empty());
    }

    void signsInToTheOnlyCommunity() {
        SignInFixture fixture;
        // Nothing is stored yet in this folder, so the business number starts empty; the end of
        // this row checks the opposite.
        QVERIFY(fixture.form->Edit3->text().isEmpty());
        fixture.server.reply(QStringLiteral("app_login4.php"), oneCommunity);
        fixture.enter(QStringLiteral("12345678"), QStringLiteral("clerk"), QStringLiteral("abcd"));
        // Return in the password box must do the same as a click on the button, which the other
        // rows use.
        QTest::keyClick(fixture.form->Edit2, Qt::Key_Return);

        const RecordedRequest request = fixture.server.lastRequest();
        QCOMPARE(request.path, QStringLiteral("/app_login4.php"));
        // The comparison covers the order of the form fields as well as their names.
        QCOMPARE(request.formNames(), (QStringList{"businessno", "account", "password"}));
        QCOMPARE(request.formValue(QStringLiteral("password")), QStringLiteral("abcd"));
        QCOMPARE(fixture.session.AccountId, QStringLiteral("A001"));
        QCOMPARE(fixture.session.AccountName, QStringLiteral("林美華"));
        QCOMPARE(fixture.session.CompanyId, QStringLiteral("CO1"));
        QCOMPARE(fixture.session.CommunityId, QStringLiteral("C01"));
        QCOMPARE(fixture.session.CommunityName, QStringLiteral("翠湖天地社區"));
        QCOMPARE(fixture.host.companyName, QStringLiteral("安和保全股份有限公司"));
        QCOMPARE(fixture.host.accountName, QStringLiteral("林美華"));
        QCOMPARE(fixture.host.overdueDiscount, std::optional<bool>(true));
        QCOMPARE(fixture.host.mainWindowShown, 1);
        QCOMPARE(fixture.host.mainWindowClosed, 0);
        QVERIFY(fixture.form->ListBox1->isHidden());
        // Read back from the file itself, so the number has really been written and not merely
        // kept in memory.
        QVERIFY(fixture.folder.readSettings().contains(QStringLiteral("UnifyNo=12345678")));
        QVERIFY(fixture.dialogs.texts().isEmpty());

        // The next window fills in the business number.
        TLoginForm next(fixture.session, fixture.service, fixture.dialogs, fixture.host,
                        fixture.clock, *fixture.settings);
        next.FormShow();
        QCOMPARE(next.Edit3->text(), QStringLiteral("12345678"));
    }

    // Only the last field decides: the seventh is still 1 here, and the switch is off.
    void overdueSwitchOffUnlessOne() {
        SignInFixture fixture;
        fixture.server.reply(QStringLiteral("app_login4.php"),
                             "out=Y,A001,,林美華,CO1,安和保全,1,C01,翠湖天地社區,,0");
        fixture.enter(QStringLiteral("12345678"), QStringLiteral("clerk"), QStringLiteral("abcd"));
        fixture.form->Button1Click();
        QCOMPARE(fixture.host.overdueDiscount, std::optional<bool>(false));
    }

    void picksOneOfSeveralCommunities() {
        SignInFixture fixture;
        fixture.server.reply(QStringLiteral("app_login4.php"), twoCommunities);
        // Both replies are scripted up front, but this one is only asked for once a community is
        // picked.
        fixture.server.reply(QStringLiteral("pc_OverdueDisc.php"), "out=Y,1");
        fixture.enter(QStringLiteral("12345678"), QStringLiteral("manager"),
                      QStringLiteral("abcd"));
        fixture.form->Button1Click();

        QVERIFY(!fixture.form->ListBox1->isHidden());
        QCOMPARE(fixture.form->ListBox1->y(), 1);
        QCOMPARE(fixture.form->ListBox1->count(), 2);
        // With several communities the main window waits for the pick.
        QCOMPARE(fixture.host.mainWindowShown, 0);

        // Selecting a row does not sign in; the click handler does, and it takes the current row.
        // Row 1 is the second pair, C02.
        fixture.form->ListBox1->setCurrentRow(1);
        fixture.form->ListBox1Click();
        QCOMPARE(fixture.session.CommunityId, QStringLiteral("C02"));
        QCOMPARE(fixture.session.CommunityName, QStringLiteral("松園大廈"));
        const RecordedRequest request = fixture.server.lastRequest();
        QCOMPARE(request.path, QStringLiteral("/pc_OverdueDisc.php"));
        // The query sends overdueDisc as 0, yet the host receives true below: the value comes from
        // the reply "out=Y,1", not from what was sent.
        QCOMPARE(request.form,
                 (std::vector<std::pair<QString, QString>>{
                     {"communityid", "C02"}, {"optType", "Q"}, {"overdueDisc", "0"}}));
        QCOMPARE(fixture.host.overdueDiscount, std::optional<bool>(true));
        QVERIFY(fixture.form->ListBox1->isHidden());
        QCOMPARE(fixture.form->ListBox1->count(), 0);
        QCOMPARE(fixture.host.mainWindowShown, 1);
        QCOMPARE(fixture.host.mainWindowClosed, 0);
    }

    // The switch is a side question. Its refusal is shown and the host's setting stays untouched,
    // but the community is chosen and the main window opens.
    void overdueRefusalStillOpensTheMainWindow() {
        SignInFixture fixture;
        fixture.server.reply(QStringLiteral("app_login4.php"), twoCommunities);
        fixture.server.reply(QStringLiteral("pc_OverdueDisc.php"), "out=N,查無社區設定");
        fixture.enter(QStringLiteral("12345678"), QStringLiteral("manager"),
                      QStringLiteral("abcd"));
        fixture.form->Button1Click();
        fixture.form->ListBox1->setCurrentRow(0);
        fixture.form->ListBox1Click();
        QCOMPARE(fixture.dialogs.texts(), QStringList{QStringLiteral("查無社區設定")});
        QCOMPARE(fixture.session.CommunityId, QStringLiteral("C01"));
        QVERIFY(!fixture.host.overdueDiscount.has_value());
        QCOMPARE(fixture.host.mainWindowShown, 1);
    }

    // After the seven leading fields come three more: C01 with its name, and C02 alone. The list
    // must still have two rows, and picking the nameless one must still give its id.
    void oddFieldCountListsTheLastIdWithAnEmptyName() {
        SignInFixture fixture;
        fixture.server.reply(QStringLiteral("app_login4.php"),
                             "out=Y,A002,,陳志明,CO1,安和保全,0,C01,翠湖天地,C02");
        fixture.server.reply(QStringLiteral("pc_OverdueDisc.php"), "out=Y,0");
        fixture.enter(QStringLiteral("12345678"), QStringLiteral("manager"),
                      QStringLiteral("abcd"));
        fixture.form->Button1Click();
        QCOMPARE(fixture.form->ListBox1->count(), 2);
        QCOMPARE(fixture.form->ListBox1->item(1)->text(), QString());
        fixture.form->ListBox1->setCurrentRow(1);
        fixture.form->ListBox1Click();
        QCOMPARE(fixture.session.CommunityId, QStringLiteral("C02"));
        QCOMPARE(fixture.session.CommunityName, QString());
    }

    void refusalLeavesEverythingAsItWas() {
        SignInFixture fixture;
        fixture.server.reply(QStringLiteral("app_login4.php"), "out=N,帳號或密碼錯誤");
        fixture.enter(QStringLiteral("12345678"), QStringLiteral("clerk"), QStringLiteral("wrong"));
        fixture.form->Button1Click();
        QCOMPARE(fixture.dialogs.texts(), QStringList{QStringLiteral("帳號或密碼錯誤")});
        QVERIFY(fixture.session.AccountId.isEmpty());
        // The business number is stored only after a successful sign-in, so a mistyped one is not
        // offered next time.
        QVERIFY(!fixture.folder.readSettings().contains(QStringLiteral("UnifyNo")));
        QCOMPARE(fixture.host.mainWindowShown, 0);
        // The password stays in its box so that the clerk can correct it.
        QCOMPARE(fixture.form->Edit2->text(), QStringLiteral("wrong"));
    }

    // A hostile service at sign-in: what is refused says why, quickly; a list of communities
    // just under the reply limits is shown within two seconds. The figures go to the output.
    void hostileRepliesAtSignIn_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice"); // empty: the communities are listed
        QTest::newRow("empty") << QByteArray() << QStringLiteral("連線錯誤：服務的回覆是空的");
        // 6 + 10 485 760 bytes, well over the limit of 4 194 304 named in the message.
        QTest::newRow("10 MB") << "out=Y," + QByteArray(10 * 1024 * 1024, 'x')
                               << QStringLiteral("連線錯誤：回覆超過 4194304 位元組，不予處理");
        // 500 000 fields in 1 000 003 bytes: under the byte limit, so only the field limit can
        // refuse it.
        QTest::newRow("half a million fields")
            << "out=Y" + QByteArray(",x").repeated(499999)
            << QStringLiteral("連線錯誤：回覆超過 20000 個欄位，不予處理");
        // 7 + 2 × 9 996 = 19 999 fields, about 4.1 MB.
        QByteArray communities = "out=Y,A002,,陳志明,CO1,安和保全股份有限公司,0";
        // The last round adds ",C9995," and 400 letters, 407 bytes. A longer name would push the
        // body over the byte limit, and more rounds would push it over the field limit.
        for (int i = 0; i < 9996; ++i)
            communities += ",C" + QByteArray::number(i) + ',' + QByteArray(400, 'x');
        QTest::newRow("just under both limits") << communities << QString();
    }
    void hostileRepliesAtSignIn() {
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        SignInFixture fixture;
        fixture.server.reply(QStringLiteral("app_login4.php"), body);
        fixture.enter(QStringLiteral("12345678"), QStringLiteral("manager"),
                      QStringLiteral("abcd"));
        // A peak never falls, so the difference printed below is growth beyond all earlier rows; a
        // row that needs less than a previous one can show +0.
        const long peakBefore = peakResidentKilobytes();
        QElapsedTimer elapsed;
        elapsed.start();

        fixture.form->Button1Click();

        const qint64 milliseconds = elapsed.elapsed();
        // Printed before the checks, so the figures appear even when the row fails.
        qInfo("%s: %lld bytes at sign-in handled in %lld ms; peak resident memory %ld kB (%+ld kB)",
              QTest::currentDataTag(), static_cast<long long>(body.size()),
              static_cast<long long>(milliseconds), peakResidentKilobytes(),
              peakResidentKilobytes() - peakBefore);
        QVERIFY2(milliseconds < 2000, "the sign-in handles its reply within two seconds");
        if (notice.isEmpty()) {
            QVERIFY(fixture.dialogs.shown().empty());
            QCOMPARE(fixture.form->ListBox1->count(), 9996);
        } else {
            // Exactly one message is expected, and a refused reply must leave neither a list nor a
            // session behind.
            QCOMPARE(fixture.dialogs.texts(), QStringList{notice});
            QVERIFY(fixture.form->ListBox1->isHidden());
            QVERIFY(fixture.session.AccountId.isEmpty());
        }
    }

    void closingBeforeSignInEndsTheProgram() {
        SignInFixture fixture;
        // Qt's dialogs turn close() into reject() only while they are visible, so the window is
        // shown first. The next row calls reject() itself.
        fixture.form->show();
        fixture.form->close();
        QCOMPARE(fixture.host.mainWindowClosed, 1);
    }

    void closingWhileTheListIsShownEndsTheProgram() {
        SignInFixture fixture;
        fixture.server.reply(QStringLiteral("app_login4.php"), twoCommunities);
        fixture.enter(QStringLiteral("12345678"), QStringLiteral("manager"),
                      QStringLiteral("abcd"));
        fixture.form->Button1Click();
        fixture.form->reject();
        // While the list is shown the account is not yet in the session; it gets there only with
        // the pick, so giving up leaves nothing to undo.
        QVERIFY(fixture.session.AccountId.isEmpty());
        QCOMPARE(fixture.host.mainWindowClosed, 1);
    }

    void doubleClickShowsTheClock() {
        SignInFixture fixture;
        // Every part of the time has one digit, so the expected text also proves the padding: 26
        // 03 04 07 08 09, year first and in two digits.
        fixture.clock.set(QDateTime(QDate(2026, 3, 4), QTime(7, 8, 9)));
        QTest::mouseDClick(fixture.form->Label1, Qt::LeftButton);
        QCOMPARE(fixture.dialogs.texts(), QStringList{QStringLiteral("260304070809")});
    }
};

QTEST_MAIN(LoginTest)
#include "LoginTest.moc"
