/*
 * Runs the main window against a scripted HTTPS service, a temporary program folder and recorded
 * dialogs, and checks what it shows, sends and saves. The fixture writes the settings file, builds
 * the window and scripts the start-up replies. FormShow is the start-up: it fills the widgets from
 * the settings and loads the community's lists. Tests call it directly or show the window and wait
 * for it to follow. Closing writes the widgets' values back to the settings file, which several
 * tests then compare as a whole.
 */
#include "shell/MainForm.h"

#include "SignInWatch.h"
#include "access/ControllerTestTab.h"
#include "access/DoorAccessTab.h"
#include "billing/FeeTab.h"
#include "billing/ManagementFeeSheet.h"
#include "controls/TQComboBox.h"
#include "dayclose/DayCloseTab.h"
#include "dayclose/TextTable.h"
#include "patrol/PatrolTab.h"
#include "payment/DeviceTestTab.h"
#include "platform/sys/ProgramVersion.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "signin/LoginForm.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingLauncher.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// The main window over a scripted service, signed in to 翠湖天地 unless a test says otherwise.
struct MainFormFixture {
    HttpsTestServer server;
    TemporaryProgramFolder folder;
    SessionInfo session;
    ServiceClient service{session};
    RecordingDialogs dialogs;
    TestClock clock;
    RecordingLauncher launcher;
    // Declared last so that it is destroyed first, while the session, service, dialogs, clock and
    // launcher it was given still exist.
    std::unique_ptr<TMainForm> form;

    // Used both to write the file and to build the expected text, since the address and
    // certificate file come from the test server and cannot be literals in a test.
    QString serviceSection() const {
        return QStringLiteral("[Service]\r\nBaseUrl=%1\r\nCaFile=%2\r\n")
            .arg(server.baseUrl(), server.caFile());
    }

    // settings: the rest of the settings file after the [Service] section.
    explicit MainFormFixture(const QString& settings, bool signedIn = true) {
        folder.writeSettings(serviceSection() + settings);
        // The update is not under test here.
        QFile(folder.path() + QStringLiteral("InUpdate.ini")).open(QIODevice::WriteOnly);
        // The settings and the marker have to be on disk by now. The replies below may come later,
        // because building the window sends no request; the lists are loaded at start-up.
        form = std::make_unique<TMainForm>(session, service, dialogs, clock, folder.path(),
                                           RunningProgram{folder.path() + "Kestrum", launcher});
        // The start-up fills the household pickers; without data they stay as they are.
        server.reply(QStringLiteral("app_listaddressresident4.php"), "out=Y\n");
        server.reply(QStringLiteral("app_getAddressAlias.php"), "out=Y\n");
        server.reply(QStringLiteral("pc_manageFeeDiscount.php"), "out=Y\n[]");
        server.reply(QStringLiteral("pc_getOther3.php"), "out=Y\n[]");
        server.reply(QStringLiteral("pc_OverdueDisc.php"), "out=Y,");
        // With signedIn false the start-up finds nobody signed in and opens the sign-in window, so
        // such a test must arrange an answer to it before showing the form.
        if (signedIn) {
            // What an earlier sign-in left in the session.
            signInToTestCommunity(session, service, server, folder.path());
        }
    }
};

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    // A press of "開錢櫃" with no drawer connected sends nothing; the day close, brought to the
    // front on request, lists it as such, with nothing in the day's money.
    void dayCloseListsTheDrawerKicks() {
        MainFormFixture fixture(QString{});
        TMainForm& form = *fixture.form;
        QTest::mouseClick(form.TabSheet1()->BitBtn16, Qt::LeftButton);
        QTest::mouseClick(form.TabSheet2()->BitBtn8, Qt::LeftButton);
        QCOMPARE(form.TabSheetDayClose()->DayBox->date(), fixture.clock.now().date());
        form.showDayClose();
        QCOMPARE(form.PageControl1()->currentWidget(), form.TabSheetDayClose());
        const TextTable& kicks = *form.TabSheetDayClose()->DrawerTable;
        // Rows follow the order of the presses: row 0 is the click on BitBtn16, row 1 the one on
        // TabSheet2's BitBtn8. Column 2 names the press and column 5 says whether it was sent.
        QCOMPARE(kicks.rowCount(), 2);
        QCOMPARE(kicks.text(0, 2), "開錢櫃");
        QCOMPARE(kicks.text(0, 5), "未送出");
        QCOMPARE(kicks.text(1, 2), "開啟");
        // The totals keep their seven rows although the test takes no payment.
        QCOMPARE(form.TabSheetDayClose()->TotalsTable->rowCount(), 7);
        QVERIFY(fixture.dialogs.shown().empty());
    }

    void buildsTheTabsAndStatusBar() {
        MainFormFixture fixture(QStringLiteral("[Auto]\r\nUnifyNo=12345678\r\n"));
        TMainForm& form = *fixture.form;
        QStringList captions;
        for (int i = 0; i < form.PageControl1()->count(); ++i)
            captions << form.PageControl1()->tabText(i);
        QCOMPARE(captions, (QStringList{"收管理費", "折扣設定", "外加設定", "設定測試", "門禁作業",
                                        "感應測試", "巡邏上傳", "日結"}));
        // Before the start-up the title has no version; FormShow appends it, as the later check of
        // the same title shows.
        QCOMPARE(form.windowTitle(), QStringLiteral("翔岳POS刷卡系統"));
        QStringList payGroupLabels;
        for (const QLabel* label : form.TabSheet1()->PayGroup->findChildren<QLabel*>())
            payGroupLabels << label->text();
        QVERIFY2(payGroupLabels.contains(QStringLiteral("紙張：")),
                 qPrintable(payGroupLabels.join(u'|')));
        QCOMPARE(form.statusPanel(0)->width(), 200);
        QCOMPARE(form.statusPanel(3)->width(), 500);

        // Moves away from the first tab, so that finding index 0 afterwards proves FormShow went
        // back to it.
        form.PageControl1()->setCurrentIndex(3);
        form.FormShow();
        QCOMPARE(form.PageControl1()->currentIndex(), 0);
        // This test does not show the window, so isVisible would be false for the tab bar in any
        // case; isHidden tells that it was hidden explicitly.
        QVERIFY(form.TabSheet1()->PageControl3->tabBar()->isHidden());
        QCOMPARE(form.TabSheet1()->PageControl3->currentWidget(), form.TabSheet1()->TabSheet10);
        QCOMPARE(form.statusPanel(2)->text(), QStringLiteral("翠湖天地"));
        QCOMPARE(form.windowTitle(), QStringLiteral("翔岳POS刷卡系統 ") + programVersion());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(programVersion())
                    .hasMatch());
        QCOMPARE(form.state().gt_State.value(QStringLiteral("0006")),
                 QStringLiteral("使用者終止交易"));
        QCOMPARE(form.state().gt_State.size(), 7);
    }

    void discountRulesLoadAtStartUpAndOnTheSurchargeTab() {
        MainFormFixture fixture(QStringLiteral("[Auto]\r\nUnifyNo=12345678\r\n"));
        TMainForm& form = *fixture.form;
        const auto ruleLoads = [&fixture] {
            int loads = 0;
            // Counts just the queries, optType "Q", to this path. The recorded path starts with a
            // slash, while the one given to reply has none, and each match adds 1 as a bool.
            for (const RecordedRequest& request : fixture.server.requests())
                loads += request.path == u"/pc_manageFeeDiscount.php" &&
                         request.formValue(QStringLiteral("optType")) == u"Q";
            return loads;
        };
        form.FormShow();
        QCOMPARE(ruleLoads(), 1);
        QVERIFY(form.state().ClientDataSet1.Active());
        QVERIFY(form.state().cds_main_.Active());
        // The discount tab works with the rules from the start-up, so the count stays at 1; the
        // surcharge tab at index 2 fetches them again and makes it 2.
        form.PageControl1()->setCurrentIndex(1);
        QCOMPARE(ruleLoads(), 1);
        form.PageControl1()->setCurrentIndex(2);
        QCOMPARE(ruleLoads(), 2);
    }

    void signInSwitchesOverdueDiscountOnOnce() {
        MainFormFixture fixture(QStringLiteral("[Auto]\r\nUnifyNo=12345678\r\n"));
        TMainForm& form = *fixture.form;
        // Three calls, one request: switching off sends nothing here, and the second "on" is
        // dropped because the first has already been sent. The empty request list also shows that
        // building the fixture sent nothing.
        form.setOverdueDiscount(false);
        QVERIFY(fixture.server.requests().empty());
        form.setOverdueDiscount(true);
        form.setOverdueDiscount(true);
        QCOMPARE(fixture.server.requests().size(), size_t(1));
        const RecordedRequest request = fixture.server.lastRequest();
        QCOMPARE(request.path, QStringLiteral("/pc_OverdueDisc.php"));
        QCOMPARE(request.form,
                 (std::vector<std::pair<QString, QString>>{
                     {"communityid", "C01"}, {"optType", "U"}, {"overdueDisc", "1"}}));
    }

    // With just UnifyNo in the file, the fields fall back to defaults, and closing writes those
    // out. Nums=3 appears as the choice starting with "3", A4paper=1 as RadioButton3 and
    // AutoCheck=0 as a stopped timer.
    void firstStartReadsDefaultsAndCloseWritesEveryKey() {
        MainFormFixture fixture(QStringLiteral("[Auto]\r\nUnifyNo=12345678\r\n"));
        TMainForm& form = *fixture.form;
        form.FormShow();
        QCOMPARE(form.TabSheet2()->Edit2->text(), QStringLiteral("4"));
        QCOMPARE(form.TabSheet2()->Edit6->text(), QStringLiteral("5"));
        QCOMPARE(form.TabSheet4()->Edit8->text(), QStringLiteral("192.168.1.66"));
        QCOMPARE(form.TabSheet4()->Edit9->text(), QStringLiteral("2000"));
        QCOMPARE(form.TabSheet2()->QComboBox7->currentText(),
                 QStringLiteral("3 管理公司/管委會/住戶"));
        QVERIFY(form.TabSheet1()->RadioButton3->isChecked());
        QVERIFY(!form.TabSheet1()->RadioButton4->isChecked());
        QVERIFY(!form.TabSheet5()->Timer1->isActive());

        QVERIFY(form.close());
        // The full text is compared, so the order of keys and sections and the blank lines count.
        // The missing ComPort and MoneyPort join the existing [Auto] section after UnifyNo; the
        // other sections follow at the end.
        QCOMPARE(
            fixture.folder.readSettings(),
            fixture.serviceSection() +
                QStringLiteral("[Auto]\r\nUnifyNo=12345678\r\nComPort=4\r\nMoneyPort=5\r\n\r\n"
                               "[induce]\r\nHostIP=192.168.1.66\r\nHostPort=2000\r\n\r\n"
                               "[Print]\r\nA4paper=1\r\nMessage=0\r\nQRCode=0\r\nNums=3\r\n\r\n"
                               "[DoorClose]\r\nAutoCheck=0\r\nAutoSec=5\r\n\r\n"
                               "[Check]\r\nComPort=3\r\n"));
    }

    void roundTripsEveryKeyKeepingCommentsAndUnknownKeys() {
        // Every known key has a value other than its default, so a key that was not read would
        // show. Nums stands before A4paper, unlike in a newly written file, to check that existing
        // lines stay in place.
        const QString stored = QStringLiteral(
            "; counter at the east gate\r\n[Auto]\r\nUnifyNo=12345678\r\nComPort=7\r\n"
            "MoneyPort=8\r\nKiosk=yes\r\n[induce]\r\nHostIP=127.0.0.1\r\nHostPort=2100\r\n"
            "[Print]\r\nNums=2\r\nA4paper=0\r\nMessage=1\r\nQRCode=1\r\n"
            "[DoorClose]\r\nAutoCheck=1\r\nAutoSec=9\r\n[Check]\r\nComPort=6\r\n");
        MainFormFixture fixture(stored);
        TMainForm& form = *fixture.form;
        form.FormShow();
        QCOMPARE(form.TabSheet2()->Edit2->text(), QStringLiteral("7"));
        QCOMPARE(form.TabSheet2()->Edit6->text(), QStringLiteral("8"));
        QCOMPARE(form.TabSheet4()->Edit8->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(form.TabSheet4()->Edit9->text(), QStringLiteral("2100"));
        // The index is one less than the number of copies: Nums=2 selects index 1.
        QCOMPARE(form.TabSheet2()->QComboBox7->currentIndex(), 1);
        QVERIFY(form.TabSheet1()->RadioButton4->isChecked());
        QVERIFY(form.TabSheet2()->CheckBox3->isChecked());
        QVERIFY(form.TabSheet2()->CheckBox4->isChecked());
        // ComPort appears in two sections: 6 from [Check] belongs here, 7 from [Auto] in Edit2. A
        // lookup must go by section as well as key.
        QCOMPARE(form.TabSheet8()->Edit18->text(), QStringLiteral("6"));
        QVERIFY(form.TabSheet5()->Timer1->isActive());
        // AutoSec is in seconds and the timer in milliseconds, so 9 becomes 9000.
        QCOMPARE(form.TabSheet5()->Timer1->interval(), 9000);

        QVERIFY(form.close());
        QCOMPARE(fixture.folder.readSettings(), fixture.serviceSection() + stored);
    }

    // An empty Nums is not the same as a missing one: missing gives 3 copies, empty gives no
    // selection. Closing leaves the line "Nums=" as it was and adds A4paper right after it,
    // without a second Nums.
    void emptyNumsLeavesNoChoiceAndWritesNoNums() {
        MainFormFixture fixture(QStringLiteral("[Auto]\r\nUnifyNo=1\r\n[Print]\r\nNums=\r\n"));
        fixture.form->FormShow();
        QCOMPARE(fixture.form->TabSheet2()->QComboBox7->currentIndex(), -1);
        QVERIFY(fixture.form->close());
        const QString written = fixture.folder.readSettings();
        QVERIFY(written.contains(QStringLiteral("[Print]\r\nNums=\r\nA4paper=1")));
        QCOMPARE(written.count(QStringLiteral("Nums")), 1);
    }

    void brokenSettingsLinesFallBackToDefaults() {
        // The lines lack a closing bracket, an equals sign or a key, so ComPort keeps its default
        // of 4 and the stray 7 is not taken for it.
        MainFormFixture fixture(
            QStringLiteral("[Auto\r\nComPort\r\n=7\r\n[induce]\r\nHostPort==\r\n"
                           "\x01\x02 ===\r\n[Print]\r\nA4paper=yes\r\n"));
        fixture.form->FormShow();
        QCOMPARE(fixture.form->TabSheet2()->Edit2->text(), QStringLiteral("4"));
        // A line is split at its first equals sign, so "HostPort==" gives the value "=", which is
        // shown unchecked.
        QCOMPARE(fixture.form->TabSheet4()->Edit9->text(), QStringLiteral("="));
        // A4paper=yes is not a usable value and falls back to A4.
        QVERIFY(fixture.form->TabSheet1()->RadioButton3->isChecked());
    }

    void failedSettingsWriteKeepsTheWindowOpen() {
        MainFormFixture fixture(QStringLiteral("[Auto]\r\nUnifyNo=1\r\n"));
        fixture.form->show();
        // The start-up runs after show returns; the community's name in the status bar is the sign
        // that it got that far.
        QTRY_COMPARE(fixture.form->statusPanel(2)->text(), QStringLiteral("翠湖天地"));
        // A folder where the settings file was: the close cannot write it.
        QFile::remove(fixture.folder.settingsPath());
        QDir().mkdir(fixture.folder.settingsPath());
        // A failed write must make close return false, leave the window on screen and show exactly
        // one error, so the clerk's settings are not lost unnoticed.
        QVERIFY(!fixture.form->close());
        QVERIFY(fixture.form->isVisible());
        QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
        QCOMPARE(fixture.dialogs.shown().front().kind, RecordingDialogs::Kind::GeneralError);
    }

    void clearScreenEmptiesOnlyTheText() {
        MainFormFixture fixture(QStringLiteral("[Auto]\r\nUnifyNo=1\r\n"));
        fixture.form->TabSheet1()->Memo2->setPlainText(QStringLiteral("應繳金額：2,300元"));
        // Put straight into the state without a query, so that the test can tell clearing the memo
        // from resetting the bill: 0.9 has to survive the click.
        fixture.form->state().gr_Discount = 0.9;
        QTest::mouseClick(fixture.form->TabSheet1()->BitBtn15, Qt::LeftButton);
        QVERIFY(fixture.form->TabSheet1()->Memo2->toPlainText().isEmpty());
        QCOMPARE(fixture.form->state().gr_Discount, 0.9);
    }

    void signOutAndInToAnotherCommunityRunsTheStartUpAgain() {
        MainFormFixture fixture(QStringLiteral("[Auto]\r\nUnifyNo=12345678\r\nComPort=7\r\n"));
        TMainForm& form = *fixture.form;
        form.show(); // the start-up follows once the window is on screen
        QTRY_COMPARE(form.statusPanel(2)->text(), QStringLiteral("翠湖天地"));
        // Changed on screen but not saved. After the new sign-in the field shows 7 again, because
        // the start-up reads the file anew and signing out does not write it.
        form.TabSheet2()->Edit2->setText(QStringLiteral("9"));
        // The later checks pick three fields from this reply: the clerk's name for status panel 1,
        // C02 for the session and the community's name for panel 2.
        fixture.server.reply(QStringLiteral("app_login4.php"),
                             "out=Y,A001,,林美華,CO1,安和保全,1,C02,松園大廈,,0");

        // Arranged before the click that opens the sign-in window. Edit3 is already filled with
        // UnifyNo from the settings, so the clerk enters just the other two fields.
        whenSignInOpens(form, [](TLoginForm& signIn) {
            QCOMPARE(signIn.Edit3->text(), QStringLiteral("12345678"));
            signIn.Edit1->setText(QStringLiteral("clerk"));
            signIn.Edit2->setText(QStringLiteral("abcd"));
            signIn.Button1Click();
        });
        QTest::mouseClick(form.TabSheet1()->BitBtn9, Qt::LeftButton);

        QVERIFY(form.isVisible());
        QTRY_COMPARE(form.statusPanel(2)->text(), QStringLiteral("松園大廈"));
        QCOMPARE(fixture.session.CommunityId, QStringLiteral("C02"));
        QCOMPARE(form.TabSheet2()->Edit2->text(), QStringLiteral("7"));
        QCOMPARE(form.statusPanel(1)->text(), QStringLiteral("林美華"));
        // The other fees are those of the community signed in to.
        QStringList itemLoads;
        for (const RecordedRequest& request : fixture.server.requests())
            if (request.path == u"/pc_getOther3.php")
                itemLoads << request.query;
        // One load for each start-up, in order. Without the second, the window would go on
        // offering the fees of C01.
        QCOMPARE(itemLoads, (QStringList{"communityid=C01", "communityid=C02"}));
    }

    void closingTheSignInEndsTheProgramAndKeepsTheSettings() {
        const QString stored = QStringLiteral("[Auto]\r\nUnifyNo=12345678\r\nComPort=7\r\n");
        MainFormFixture fixture(stored, false);
        // Must come before show, since the start-up that follows it opens the sign-in window.
        whenSignInOpens(*fixture.form, [](TLoginForm& signIn) { signIn.close(); });
        fixture.form->show();
        QTRY_VERIFY(!fixture.form->isVisible());
        QVERIFY(!fixture.session.signedIn());
        // An ordinary close would have added the missing keys, such as MoneyPort, with their
        // defaults. Here the file must stay exactly as it was.
        QCOMPARE(fixture.folder.readSettings(), fixture.serviceSection() + stored);
    }
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
