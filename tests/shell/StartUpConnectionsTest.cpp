/*
 * Shows the program's main form against a scripted service, a simulated cash drawer and a
 * background door controller, and checks which connections start-up makes. The rows build a
 * fixture, call FormShow and read the outcome at once from the pickers, the log, status panel 3
 * and the recorded dialogs. Replies that start-up itself must see are set before FormShow, later
 * ones after it. Simulators are declared ahead of the fixture, so the form is destroyed before the
 * device it talks to.
 */
#include "BackgroundDoorController.h"
#include "CounterFixture.h"
#include "DrawerSimulator.h"
#include "access/ControllerTestTab.h"
#include "billing/HouseholdChoiceBox.h"
#include "controls/TQComboBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>

namespace {

struct StartUpFixture : CounterFixture {
    using CounterFixture::CounterFixture;
    HouseholdChoiceBox& pickers() const { return *form->TabSheet1()->GroupBox4; }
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

        QTest::mouseClick(fixture.form->TabSheet1()->BitBtn16, Qt::LeftButton);
        QTest::mouseClick(fixture.form->TabSheet2()->BitBtn8, Qt::LeftButton);
        // The drawer hears the two buttons through its device path, not by a direct call, so the
        // count is polled for up to two seconds.
        QTRY_COMPARE_WITH_TIMEOUT(drawer.kicks().size(), 2, 2000);
    }

    // Picking an entry runs its change handler; filling a list does not.
    void theClerksPickLoadsTheLevelBelow() {
        devices::DrawerSimulator drawer;
        StartUpFixture fixture(drawer.devicePath());
        fixture.form->FormShow();
        // Start-up makes requests of its own, so the count is taken after FormShow and only the
        // difference is checked.
        const size_t requests = fixture.server.requests().size();
        fixture.server.reply(QStringLiteral("app_getAddressAlias.php"),
                             "out=Y\n[{\"addressid\":\"601\",\"id\":\"61\",\"name\":\"B1\"}]");

        TQComboBox* buildings = fixture.pickers().QComboBox5;
        buildings->setFocus();
        // A key press goes through the combo box as the clerk's input does, moving it from entry 0
        // to entry 1.
        QTest::keyClick(buildings, Qt::Key_Down);

        QCOMPARE(buildings->currentIndex(), 1);
        QCOMPARE(fixture.server.requests().size(), requests + 1);
        QCOMPARE(fixture.server.lastRequest().query, QStringLiteral("communityid=C01&nodeid=6"));
        // 601 is the addressid of the single entry in the reply above, so the lower list was
        // filled and its first entry taken without another request.
        QCOMPARE(fixture.pickers().chosenAddressId(), QStringLiteral("601"));
    }

    void missingDrawerPortIsShownInPanelThree() {
        StartUpFixture fixture(QStringLiteral("/nonexistent/drawer"));
        fixture.form->FormShow();
        const QString panel = fixture.form->statusPanel(3)->text();
        // Only the beginning is compared, because the system's own error text follows the colon.
        QVERIFY2(panel.startsWith(QStringLiteral(
                     "出現錯誤：Error opening serial port COM5 (/nonexistent/drawer): ")),
                 qPrintable(panel));
        // The card reader's line is still logged and the drawer's is absent: one failed port does
        // not undo the other.
        QCOMPARE(fixture.log(), QStringLiteral("刷卡連線到COM4"));
        QCOMPARE(fixture.pickers().chosenAddressId(), QStringLiteral("501"));
        QVERIFY(fixture.dialogs.shown().empty());

        // The clerk's own connect shows the failure in the error box.
        QTest::mouseClick(fixture.form->TabSheet2()->Button2, Qt::LeftButton);
        QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
        QCOMPARE(fixture.dialogs.shown().front().kind, RecordingDialogs::Kind::GeneralError);
        QVERIFY(fixture.dialogs.lastText().startsWith(
            QStringLiteral("Error opening serial port COM5")));
    }

    // The pickers show their own failures; the drawer still connects after them.
    void pickerRefusalDoesNotStopTheDrawer() {
        devices::DrawerSimulator drawer;
        StartUpFixture fixture(drawer.devicePath());
        // This must be set before FormShow, since start-up is what asks for the list.
        fixture.server.reply(QStringLiteral("app_listaddressresident4.php"), "out=N\n查無此社區");
        fixture.form->FormShow();
        QCOMPARE(fixture.dialogs.texts(), QStringList{"查無此社區"});
        QCOMPARE(fixture.log(), QStringLiteral("刷卡連線到COM4\n錢櫃連線到COM5"));
        QVERIFY(fixture.form->statusPanel(3)->text().isEmpty());
    }

    // The settings fill the controller's boxes and the count asks the controller they name; a
    // failed exchange goes to the general error box.
    void countAsksTheControllerTheSettingsName() {
        devices::DrawerSimulator drawer;
        devices::BackgroundDoorController controller;
        // The controller's port is only known at run time, so the settings text is built from it.
        StartUpFixture fixture(drawer.devicePath(), {}, nullptr,
                               QStringLiteral("[induce]\r\nHostIP=127.0.0.1\r\nHostPort=%1\r\n")
                                   .arg(controller.port()));
        fixture.form->FormShow();
        ControllerTestTab& tab = *fixture.form->TabSheet4();

        QTest::mouseClick(tab.Button6, Qt::LeftButton);
        QCOMPARE(tab.Memo3->toPlainText().split(u'\n').last(), QStringLiteral("註冊數量：0"));
        QCOMPARE(fixture.form->state().gi_TID, 2);
        QVERIFY(fixture.dialogs.shown().empty());

        // Listening and closing again yields a port number with no listener behind it, so the
        // connection is refused quickly instead of timing out.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const quint16 port = closed.serverPort();
        closed.close();
        // The box is read at the click: the address from the settings stays and only the port
        // changes.
        tab.Edit9->setText(QString::number(port));
        QTest::mouseClick(tab.Button6, Qt::LeftButton);
        QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
        QCOMPARE(fixture.dialogs.shown().front().kind, RecordingDialogs::Kind::GeneralError);
        QCOMPARE(fixture.dialogs.lastText(),
                 QStringLiteral("無法連線到 127.0.0.1:%1：對方拒絕連線").arg(port));
        // The one request is from the first click; the second never reached this controller.
        QCOMPARE(controller.requests().size(), 1);
    }
};

QTEST_MAIN(StartUpConnectionsTest)
#include "StartUpConnectionsTest.moc"
