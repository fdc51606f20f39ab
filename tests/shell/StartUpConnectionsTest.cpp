#include "DrawerSimulator.h"
#include "TerminalSimulator.h"
#include "billing/FeeTab.h"
#include "billing/HouseholdChoiceBox.h"
#include "controls/QComboBox.h"
#include "payment/DeviceTestTab.h"
#include "service/common.h"
#include "shell/main.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"
#include "support/TestSession.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

// The main window signed in to community C01, with the card terminal on a simulated one and its
// drawer port mapped to drawerDevice.
struct StartUpFixture {
    devices::TerminalSimulator terminal;
    HttpsTestServer server;
    TemporaryProgramFolder folder;
    SessionInfo session;
    ServiceClient service{session};
    RecordingDialogs dialogs;
    TestClock clock;
    std::unique_ptr<TMainForm> form;

    explicit StartUpFixture(const QString& drawerDevice) {
        folder.writeSettings(
            QStringLiteral("[Serial]\r\nCOM4=%1\r\nCOM5=%2\r\n[Auto]\r\nComPort=4\r\nMoneyPort=5\r\n")
                .arg(terminal.devicePath(), drawerDevice));
        signInToTestCommunity(session, service, server, folder.path());
        server.reply(QStringLiteral("pc_manageFeeDiscount.php"), "out=Y\n[]");
        server.replySequence(QStringLiteral("app_listaddressresident4.php"),
                             {"out=Y\n[{\"id\":\"11\",\"name\":\"中正路\"}]", "out=Y\n[]"});
        server.replySequence(QStringLiteral("app_getAddressAlias.php"),
                             {"out=Y\n[{\"addressid\":null,\"id\":\"5\",\"name\":\"A棟\"},"
                              "{\"addressid\":null,\"id\":\"6\",\"name\":\"B棟\"}]",
                              "out=Y\n[{\"addressid\":\"501\",\"id\":\"51\",\"name\":\"A1\"}]"});
        form = std::make_unique<TMainForm>(session, service, dialogs, clock, folder.path());
    }

    HouseholdChoiceBox& pickers() const { return *form->TabSheet1->GroupBox4; }
    QString log() const { return form->TabSheet2->Memo1->toPlainText(); }
};

} // namespace

class StartUpConnectionsTest : public QObject {
    Q_OBJECT

private slots:
    void startUpFillsThePickersAndConnectsTheDrawer() {
        devices::DrawerSimulator drawer;
        StartUpFixture fixture(drawer.devicePath());
        fixture.form->FormShow();

        QVERIFY(fixture.pickers().RadioButton1->isChecked());
        QCOMPARE(fixture.pickers().chosenAddressId(), QStringLiteral("501"));
        QCOMPARE(fixture.pickers().QComboBox1->currentText(), QStringLiteral("中正路"));
        QVERIFY(fixture.form->statusPanel(3)->text().isEmpty());
        QCOMPARE(fixture.log(), QStringLiteral("刷卡連線到COM4\n錢櫃連線到COM5"));
        QVERIFY(fixture.dialogs.shown().empty());

        QTest::mouseClick(fixture.form->TabSheet1->BitBtn16, Qt::LeftButton);
        QTest::mouseClick(fixture.form->TabSheet2->BitBtn8, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(drawer.kicks().size(), 2, 2000);
    }

    // Picking an entry runs its change handler; filling a list does not.
    void theClerksPickLoadsTheLevelBelow() {
        devices::DrawerSimulator drawer;
        StartUpFixture fixture(drawer.devicePath());
        fixture.form->FormShow();
        const size_t requests = fixture.server.requests().size();
        fixture.server.reply(QStringLiteral("app_getAddressAlias.php"),
                             "out=Y\n[{\"addressid\":\"601\",\"id\":\"61\",\"name\":\"B1\"}]");

        TQComboBox* buildings = fixture.pickers().QComboBox5;
        buildings->setFocus();
        QTest::keyClick(buildings, Qt::Key_Down);

        QCOMPARE(buildings->currentIndex(), 1);
        QCOMPARE(fixture.server.requests().size(), requests + 1);
        QCOMPARE(fixture.server.lastRequest().query, QStringLiteral("communityid=C01&nodeid=6"));
        QCOMPARE(fixture.pickers().chosenAddressId(), QStringLiteral("601"));
    }

    void missingDrawerPortIsShownInPanelThree() {
        StartUpFixture fixture(QStringLiteral("/nonexistent/drawer"));
        fixture.form->FormShow();
        const QString panel = fixture.form->statusPanel(3)->text();
        QVERIFY2(panel.startsWith(QStringLiteral(
                     "出現錯誤：Error opening serial port COM5 (/nonexistent/drawer): ")),
                 qPrintable(panel));
        QCOMPARE(fixture.log(), QStringLiteral("刷卡連線到COM4"));
        QCOMPARE(fixture.pickers().chosenAddressId(), QStringLiteral("501"));
        QVERIFY(fixture.dialogs.shown().empty());

        // The clerk's own connect shows the failure in the error box.
        QTest::mouseClick(fixture.form->TabSheet2->Button2, Qt::LeftButton);
        QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
        QCOMPARE(fixture.dialogs.shown().front().kind, RecordingDialogs::Kind::GeneralError);
        QVERIFY(fixture.dialogs.lastText().startsWith(
            QStringLiteral("Error opening serial port COM5")));
    }

    // The pickers show their own failures; the drawer still connects after them.
    void pickerRefusalDoesNotStopTheDrawer() {
        devices::DrawerSimulator drawer;
        StartUpFixture fixture(drawer.devicePath());
        fixture.server.reply(QStringLiteral("app_listaddressresident4.php"), "out=N\n查無此社區");
        fixture.form->FormShow();
        QCOMPARE(fixture.dialogs.texts(), QStringList{"查無此社區"});
        QCOMPARE(fixture.log(), QStringLiteral("刷卡連線到COM4\n錢櫃連線到COM5"));
        QVERIFY(fixture.form->statusPanel(3)->text().isEmpty());
    }
};

QTEST_MAIN(StartUpConnectionsTest)
#include "StartUpConnectionsTest.moc"
