/*
 * Runs the notice relay from end to end: notices fetched from a scripted HTTPS service go into a
 * table, are written to a simulated door controller and, once taken, are reported back to the
 * service, with each row's outcome in its remark. RelayFixture owns the controls, table, session
 * and link that the relay works on by reference. A test scripts the replies first, then calls a
 * handler directly and checks remarks, reports, controller and dialogs as soon as it returns.
 * Failures of one notice belong in its remark; failures of the whole check belong in a single
 * dialog. The timer and the manual registration of a user are covered at the end.
 */
#include "access/NoticeRelay.h"

#include "BackgroundDoorController.h"
#include "access/CardUserRegistration.h"
#include "access/ControllerLink.h"
#include "access/DoorAccessTab.h"
#include "access/NoticeTable.h"
#include "controls/GTIDBGrid.h"
#include "controls/GridCellText.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <optional>
#include <stdexcept>

using devices::BackgroundDoorController;

namespace {

// Short, so that a controller that hangs up or stays silent costs little; the program waits 3 s.
constexpr std::chrono::milliseconds TestDeadline{600};
const QString Accepted = QStringLiteral("設碼成功！");
const QString NoticePath = QStringLiteral("app_getNotify.php");
const QString DeliveredPath = QStringLiteral("app_setNotify.php");
const QString Caption = QStringLiteral("翔岳POS刷卡系統");

// The system picks a free port, and the server's destructor releases it on return, so a connection
// there should find no listener. The number has to be read while the server is still listening.
quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// A pending notice as the service sends it; card numbers are strings, the rest numbers.
QJsonObject notice(qint64 id, const QString& cardNo, const QString& name = QStringLiteral("王志明"),
                   qint64 notify1 = 1, qint64 notify2 = 0, qint64 notify3 = 0) {
    // The user ID is the notice id plus 100, so notice 11 writes user 111. Keeping the two apart
    // shows a mix-up between what the controller stores and what the service is told.
    return {{"UserId", id + 100}, {"CardNo", cardNo},   {"UserName", name},
            {"VoiceKind", 0},     {"UserPwd", "5820"},  {"id", id},
            {"Notify1", notify1}, {"Notify2", notify2}, {"Notify3", notify3}};
}

QByteArray noticesReply(const QJsonArray& notices) {
    // The service's answer is a status line, out=Y or out=N, with the JSON or a message on the
    // next line.
    return "out=Y\n" + QJsonDocument(notices).toJson(QJsonDocument::Compact);
}

QJsonArray threeNotices() {
    return {notice(11, "3512001"), notice(12, "3512002"), notice(13, "3512003")};
}

// The relay with its controls, a scripted service and a simulated controller on loopback.
struct RelayFixture {
    // The order of the members matters. The link and the relay hold references to controls,
    // service and session, so these must be declared earlier: they are then built before their
    // users and destroyed after them.
    HttpsTestServer server;
    // Stays empty in tests of an unreachable controller, so check for it before dereferencing.
    std::optional<BackgroundDoorController> controller;
    SessionInfo session;
    ServiceClient service{session};
    RecordingDialogs dialogs;
    QWidget window;
    QLineEdit Edit8{QStringLiteral("127.0.0.1")};
    QLineEdit Edit9;
    QPlainTextEdit Memo3;
    int gi_TID = 1;
    // Uses the short deadline, because each notice to a silent controller waits for it in full.
    ControllerLink link{{Edit8, Edit9, Memo3, gi_TID}, TestDeadline};
    QPushButton Button7;
    QCheckBox CheckBox1;
    QLineEdit Edit17{QStringLiteral("5")};
    QTimer Timer1;
    NoticeTable fd_Notify_;
    NoticeRelay relay{
        {Button7, CheckBox1, Edit17, Timer1, fd_Notify_, window}, link, service, session, dialogs};

    explicit RelayFixture(bool controllerUp = true) {
        if (controllerUp)
            controller.emplace();
        // Without a controller the box gets a port with no listener, so the link fails on
        // connecting rather than on the port check.
        Edit9.setText(QString::number(controllerUp ? controller->port() : closedPort()));
        session.ServiceBaseUrl = server.baseUrl();
        // A non-empty account stands for being signed in; one test clears it to see the timer do
        // nothing.
        session.AccountId = QStringLiteral("A001");
        session.CommunityId = QStringLiteral("C01");
        TransportSettings transport;
        // The test server's certificate is not one the system knows, so its CA file has to be
        // added or the HTTPS requests would fail.
        transport.extraCaFile = server.caFile();
        service.setTransportSettings(transport);
        window.setWindowTitle(Caption);
        // Reports succeed by default. A test that wants a refusal scripts this path again.
        server.reply(DeliveredPath, "out=Y,門禁通知已回報");
        // The fixture wires up just the timer. Clicks and edits are not connected, so tests call
        // those handlers themselves after changing a control.
        QObject::connect(&Timer1, &QTimer::timeout, [this] { relay.Timer1Timer(); });
    }

    QStringList column(const QString& field) {
        QStringList values;
        for (qsizetype row = 0; row < fd_Notify_.RecordCount(); ++row)
            values << fd_Notify_.FieldAtPosition(fd_Notify_.FieldIndex(field), row).AsString();
        return values;
    }
    QStringList remarks() { return column(NoticeTable::remark); }
    QList<RecordedRequest> requestsTo(const QString& path) const {
        QList<RecordedRequest> found;
        // Compares the end of the path, so a folder in the service's base address does not matter.
        for (const RecordedRequest& request : server.requests())
            if (request.path.endsWith(path))
                found << request;
        return found;
    }
    QStringList reportedIds() const {
        QStringList ids;
        for (const RecordedRequest& request : requestsTo(DeliveredPath)) {
            // A report for the wrong community adds an extra entry, which makes the comparison
            // with the expected ids fail without a check in each test.
            if (request.formValue(QStringLiteral("communityid")) != QStringLiteral("C01"))
                ids << QStringLiteral("other community");
            ids << request.formValue(QStringLiteral("id"));
        }
        return ids;
    }
    // Counts what reached the controller since the fixture was built; clearing the server's
    // requests does not reset it.
    int writesSeen() const { return controller ? int(controller->requests().size()) : 0; }
};

} // namespace

class NoticeRelayTest : public QObject {
    Q_OBJECT

private slots:
    void reportsOnlyTheNoticesTheControllerTook() {
        RelayFixture fixture;
        // The rules are the cards to refuse, the code to refuse them with, and the cards to hang
        // up on. Here the second notice gets code 3.
        fixture.controller->setCardRules({{3512002}, 3, {}});
        fixture.server.reply(NoticePath, noticesReply(threeNotices()));

        fixture.relay.Button7Click();

        // The refused notice 12 must not be reported, since the service would then take it as
        // delivered. The one after it still goes through.
        QCOMPARE(fixture.reportedIds(), (QStringList{"11", "13"}));
        QCOMPARE(fixture.remarks(), (QStringList{Accepted, "錯誤代碼：3", Accepted}));
        QCOMPARE(fixture.requestsTo(NoticePath).first().query, QStringLiteral("communityid=C01"));
        QCOMPARE(fixture.controller->users().keys(), (QList<quint32>{111, 113}));
        QVERIFY(fixture.dialogs.shown().empty());
        // The button is disabled while a check runs and also serves as the timer's sign that one
        // is running, so it must be enabled again afterwards.
        QVERIFY(fixture.Button7.isEnabled());
        // The run walks through the rows and has to end with the first one current.
        QCOMPARE(fixture.fd_Notify_.RecNo(), 1);
    }

    void aControllerFaultFailsOnlyItsNotice_data() {
        QTest::addColumn<QList<quint32>>("hungUpCards");
        QTest::addColumn<bool>("controllerUp");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<QList<bool>>("failed");
        QTest::newRow("hangs up on the second")
            << QList<quint32>{3512002} << true << QStringList{"11", "13"}
            << QList<bool>{false, true, false};
        // A hang-up on the first notice checks that the link recovers: the next two need a working
        // connection again.
        QTest::newRow("hangs up on the first")
            << QList<quint32>{3512001} << true << QStringList{"12", "13"}
            << QList<bool>{true, false, false};
        QTest::newRow("unreachable")
            << QList<quint32>{} << false << QStringList{} << QList<bool>{true, true, true};
    }
    void aControllerFaultFailsOnlyItsNotice() {
        QFETCH(QList<quint32>, hungUpCards);
        QFETCH(bool, controllerUp);
        QFETCH(QStringList, reported);
        QFETCH(QList<bool>, failed);
        RelayFixture fixture(controllerUp);
        if (controllerUp)
            fixture.controller->setCardRules({{}, 1, hungUpCards});
        fixture.server.reply(NoticePath, noticesReply(threeNotices()));

        fixture.relay.Button7Click();

        QCOMPARE(fixture.reportedIds(), reported);
        const QStringList remarks = fixture.remarks();
        QCOMPARE(remarks.size(), failed.size());
        for (qsizetype row = 0; row < failed.size(); ++row) {
            if (failed[row])
                QVERIFY2(remarks[row].startsWith(QStringLiteral("出現錯誤：")) &&
                             remarks[row].size() > 5,
                         qPrintable(remarks[row]));
            else
                QCOMPARE(remarks[row], Accepted);
        }
        // No box per notice: the timer would stack one up per notice and period.
        QVERIFY(fixture.dialogs.shown().empty());
    }

    void refusesANoticeTheControllerCannotHoldAsSent_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<bool>("written");
        // The common ending of the refusals, saying that nothing was written to the controller.
        const QString tooLong = QStringLiteral("，未寫入感應主機");
        QTest::newRow("user ID beyond four bytes")
            << "UserId" << QJsonValue(4294967296LL)
            << "出現錯誤：用戶編號 4294967296 超出 0 到 4294967295" + tooLong << false;
        // The value is a string on purpose: number fields are accepted as JSON numbers or as text
        // holding a number.
        QTest::newRow("negative user ID")
            << "UserId" << QJsonValue("-1")
            << "出現錯誤：用戶編號 -1 超出 0 到 4294967295" + tooLong << false;
        QTest::newRow("card number beyond four bytes")
            << "CardNo" << QJsonValue("4294967296")
            << "出現錯誤：卡號 4294967296 超出 0 到 4294967295" + tooLong << false;
        // Twenty-four digits fit no 64-bit integer, yet the remark must show them as sent, not a
        // wrapped or clamped value.
        QTest::newRow("card number beyond 64 bits")
            << "CardNo" << QJsonValue("123456789012345678901234")
            << "出現錯誤：卡號 123456789012345678901234 超出 0 到 4294967295" + tooLong << false;
        // The list refuses a name of more than 31 characters outright. That differs from the
        // frame's limit of 31 bytes, where a name is shortened and a note is given.
        QTest::newRow("name longer than the list holds")
            << "UserName" << QJsonValue(QString(32, u'林'))
            << "出現錯誤：姓名超過 31 個字" + tooLong << false;
        QTest::newRow("password longer than the list holds")
            << "UserPwd" << QJsonValue("123456789") << "出現錯誤：密碼超過 8 個位元組" + tooLong
            << false;
        // The controller can take this notice, so it is written, but without an id there is
        // nothing to report. Success and the missing report share one remark.
        QTest::newRow("notice without an id")
            << "id" << QJsonValue("") << "設碼成功！通知沒有編號，未回報" << true;
    }
    void refusesANoticeTheControllerCannotHoldAsSent() {
        QFETCH(QString, member);
        QFETCH(QJsonValue, value);
        QFETCH(QString, remark);
        QFETCH(bool, written);
        RelayFixture fixture;
        QJsonObject odd = notice(12, "3512002");
        // Replaces one member of an otherwise good notice, placed between two good ones so that
        // the test also sees the run carry on past it.
        odd[member] = value;
        fixture.server.reply(NoticePath,
                             noticesReply({notice(11, "3512001"), odd, notice(13, "3512003")}));

        fixture.relay.Button7Click();

        QCOMPARE(fixture.remarks(), (QStringList{Accepted, remark, Accepted}));
        QCOMPARE(fixture.reportedIds(), (QStringList{"11", "13"}));
        // The two neighbours make two writes. A refused notice must not reach the controller at
        // all, so three are expected just for the one without an id.
        QCOMPARE(fixture.writesSeen(), written ? 3 : 2);
        QVERIFY(fixture.dialogs.shown().empty());
    }

    void writesTheVoiceOfTheWeightiestNotice_data() {
        QTest::addColumn<int>("notify1");
        QTest::addColumn<int>("notify2");
        QTest::addColumn<int>("notify3");
        QTest::addColumn<int>("sentKind");
        QTest::addColumn<int>("writtenKind");
        // The three fields stand for voices 1, 2 and 3, and the first nonzero one in that order
        // wins. With 0, 1, 1 that is voice 2.
        QTest::newRow("parcel before unpaid fees") << 0 << 1 << 1 << 0 << 2;
        // Notify1 is 3 and the written voice is still 1: the field's position picks the voice, not
        // its value.
        QTest::newRow("mail before all") << 3 << 1 << 1 << 0 << 1;
        QTest::newRow("unpaid fees alone") << 0 << 0 << 1 << 0 << 3;
        QTest::newRow("none: no voice") << 0 << 0 << 0 << 0 << 0;
        // With all three at zero the kind sent by the service is kept.
        QTest::newRow("none: the service's kind") << 0 << 0 << 0 << 2 << 2;
    }
    void writesTheVoiceOfTheWeightiestNotice() {
        QFETCH(int, notify1);
        QFETCH(int, notify2);
        QFETCH(int, notify3);
        QFETCH(int, sentKind);
        QFETCH(int, writtenKind);
        RelayFixture fixture;
        QJsonObject one =
            notice(11, "3512001", QStringLiteral("王志明"), notify1, notify2, notify3);
        one["VoiceKind"] = QString::number(sentKind);
        fixture.server.reply(NoticePath, noticesReply({one}));

        fixture.relay.Button7Click();

        QCOMPARE(fixture.remarks(), QStringList{Accepted});
        QCOMPARE(int(fixture.controller->users().value(111).voiceKind), writtenKind);
        // The table must show the voice that was written, not the one the service sent.
        QCOMPARE(fixture.column(NoticeTable::VoiceKind), QStringList{QString::number(writtenKind)});
    }

    // Text that is no number ends the whole run, unlike a number out of range, which fails its own
    // row and lets the rest continue.
    void stopsAtACardNumberThatIsNoNumber_data() {
        QTest::addColumn<QString>("cardNo");
        QTest::newRow("letters") << QStringLiteral("35AB002");
        QTest::newRow("empty") << QString();
    }
    void stopsAtACardNumberThatIsNoNumber() {
        QFETCH(QString, cardNo);
        RelayFixture fixture;
        fixture.server.reply(NoticePath, noticesReply({notice(11, "3512001"), notice(12, cardNo),
                                                       notice(13, "3512003")}));

        fixture.relay.Button7Click();

        // The first notice was written and reported before the bad one was reached, and that
        // stands. The other two rows stay without a remark because the run stopped there.
        QCOMPARE(fixture.remarks(), (QStringList{Accepted, QString(), QString()}));
        QCOMPARE(fixture.reportedIds(), QStringList{"11"});
        QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
        QVERIFY2(fixture.dialogs.lastText().startsWith(QStringLiteral("門禁作業：卡號")),
                 qPrintable(fixture.dialogs.lastText()));
        QCOMPARE(fixture.dialogs.shown().front().caption, Caption);
        QVERIFY(fixture.Button7.isEnabled());
    }

    void showsWhatStopsTheWholeCheck_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("rowsLeft");
        // On out=N the service's own text is shown without a prefix, and the rows of the earlier
        // check stay.
        QTest::newRow("refused") << QByteArray("out=N\n社區代碼錯誤")
                                 << QStringLiteral("社區代碼錯誤") << 3;
        QTest::newRow("no array") << QByteArray("out=Y\n{\"UserId\":1}")
                                  << QStringLiteral("門禁作業：資料不是 JSON 陣列") << 3;
        // Once the reply is a JSON array the old rows are dropped, so a fault inside an element
        // leaves the list empty. Replies that fail before that keep the three old rows.
        QTest::newRow("member missing")
            << QByteArray("out=Y\n[{\"UserId\":1}]") << QStringLiteral("門禁作業：") << 0;
        QTest::newRow("text in a number field")
            << QByteArray("out=Y\n[{\"UserId\":\"一\",\"CardNo\":\"1\",\"UserName\":\"\","
                          "\"VoiceKind\":0,\"UserPwd\":\"\",\"id\":1,\"Notify1\":0,"
                          "\"Notify2\":0,\"Notify3\":0}]")
            << QStringLiteral("門禁作業：欄位 UserId") << 0;
    }
    void showsWhatStopsTheWholeCheck() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(int, rowsLeft);
        RelayFixture fixture;
        fixture.server.reply(NoticePath, noticesReply(threeNotices()));
        // A good check first, so there are rows that the second one can keep or lose.
        fixture.relay.Button7Click();
        const int writesBefore = fixture.writesSeen();
        // Must come after the first click, or its three reports would still be found by the check
        // at the end.
        fixture.server.clearRequests();
        fixture.server.reply(NoticePath, reply);

        fixture.relay.Button7Click();

        // Counts the boxes of both clicks, so it also shows that the good check opened none.
        QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
        QVERIFY2(fixture.dialogs.lastText().startsWith(message),
                 qPrintable(fixture.dialogs.lastText()));
        QCOMPARE(fixture.dialogs.shown().front().caption, Caption);
        QCOMPARE(int(fixture.fd_Notify_.RecordCount()), rowsLeft);
        QCOMPARE(fixture.writesSeen(), writesBefore);
        QVERIFY(fixture.reportedIds().isEmpty());
        QVERIFY(fixture.Button7.isEnabled());
    }

    void anEmptyListSendsNothing() {
        RelayFixture fixture;
        fixture.server.reply(NoticePath, noticesReply(threeNotices()));
        fixture.relay.Button7Click();
        fixture.server.clearRequests();
        fixture.server.reply(NoticePath, "out=Y\n[]");

        fixture.relay.Button7Click();

        QVERIFY(fixture.fd_Notify_.IsEmpty());
        // Still the three writes of the first check; the second adds none.
        QCOMPARE(fixture.writesSeen(), 3);
        QVERIFY(fixture.reportedIds().isEmpty());
        QVERIFY(fixture.dialogs.shown().empty());
    }

    void theServicesRefusalOfTheReportIsTheRemark() {
        RelayFixture fixture;
        fixture.server.reply(NoticePath, noticesReply({notice(11, "3512001")}));
        fixture.server.reply(DeliveredPath, "out=N,此門禁通知已經回報過。");

        fixture.relay.Button7Click();

        // The controller did take the notice, but the service's refusal replaces the success text,
        // as it is what the operator has to know.
        QCOMPARE(fixture.remarks(), QStringList{"此門禁通知已經回報過。"});
        QCOMPARE(fixture.reportedIds(), QStringList{"11"});
    }

    void passwordsStayOutOfTheLogAndTheRemarks() {
        RelayFixture fixture;
        QJsonObject one = notice(11, "3512001");
        one["UserPwd"] = "864209";
        fixture.server.reply(NoticePath, noticesReply({one}));

        fixture.relay.Button7Click();

        // The password must arrive intact at the controller; hiding it applies to logs and
        // remarks.
        QCOMPARE(fixture.controller->users().value(111).password, QStringLiteral("864209"));
        // Makes sure the frame was logged, as the absence tested next would prove nothing with an
        // empty log.
        QVERIFY(fixture.Memo3.toPlainText().contains(QStringLiteral("送出資料：")));
        // These are the digits of 864209 as they would appear in a hex dump, where searching for
        // the plain text would miss them.
        QVERIFY(!fixture.Memo3.toPlainText().contains(QStringLiteral("38 36 34 32 30 39")));
        QVERIFY(!fixture.remarks().join(u' ').contains(QStringLiteral("864209")));
        QVERIFY(!fixture.controller->recordedLines().join(u' ').contains(QStringLiteral("864209")));
    }

    void theListShowsEachOutcomeAndHidesPasswords() {
        RelayFixture fixture;
        fixture.server.reply(NoticePath, noticesReply({notice(11, "3512001")}));
        // Declared after the fixture, so the tab is destroyed before the table it shows.
        DoorAccessTab tab(fixture.dialogs);
        tab.showNotices(fixture.fd_Notify_);

        fixture.relay.Button7Click();

        const QAbstractItemModel& shown = *tab.GTIDBGrid1->model();
        QStringList titles;
        QStringList cells;
        for (int column = 0; column < shown.columnCount(); ++column) {
            titles << shown.headerData(column, Qt::Horizontal).toString();
            // The model returns the stored text. Masking happens when a cell is drawn, so the test
            // applies the column's password character as the grid does: 5820 becomes four
            // asterisks.
            cells << GridCellText::shownInCell(shown.index(0, column).data().toString(),
                                               tab.GTIDBGrid1->nPwdChar().value(column));
        }
        QCOMPARE(titles, (QStringList{"帳號", "卡號", "姓名", "語音", "密碼", "備註"}));
        // The voice is 1 although the service sent 0, because the default notice has Notify1 set.
        QCOMPARE(cells, (QStringList{"111", "3512001", "王志明", "1", "****", Accepted}));
        QVERIFY(tab.Edit16->text().isEmpty());
        QCOMPARE(tab.Edit16->echoMode(), QLineEdit::Password);
    }

    void theTimerRelaysOnItsPeriodAndStopsAtZero() {
        RelayFixture fixture;
        fixture.server.reply(NoticePath, noticesReply({notice(11, "3512001")}));
        fixture.Edit17.setText(QStringLiteral("0.2"));
        fixture.relay.Edit17Change();
        // A period alone does not start the timer while the box is unticked.
        QVERIFY(!fixture.Timer1.isActive());

        fixture.CheckBox1.setChecked(true);
        fixture.relay.CheckBox1Click();

        // The box holds seconds and accepts fractions: 0.2 becomes 200 ms.
        QCOMPARE(fixture.Timer1.interval(), 200);
        // Waits with the event loop running, which the timer needs in order to fire. Three fetches
        // show that it repeats; the 10 seconds are just an upper limit for slow machines.
        QTRY_VERIFY_WITH_TIMEOUT(fixture.requestsTo(NoticePath).size() >= 3, 10000);

        fixture.Edit17.setText(QStringLiteral("0"));
        fixture.relay.Edit17Change();
        QVERIFY(!fixture.Timer1.isActive());
        const qsizetype checks = fixture.requestsTo(NoticePath).size();
        // Three of the former 200 ms periods, long enough for a timer still running to be noticed.
        QTest::qWait(600);
        QCOMPARE(fixture.requestsTo(NoticePath).size(), checks);

        fixture.Edit17.setText(QStringLiteral("0.2"));
        // The box is still ticked, so a valid period is enough to start the timer again without
        // another click.
        fixture.relay.Edit17Change();
        QVERIFY(fixture.Timer1.isActive());
        fixture.CheckBox1.setChecked(false);
        fixture.relay.CheckBox1Click();
        QVERIFY(!fixture.Timer1.isActive());
    }

    void aTickDoesNothingWhileSignedOutOrChecking_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("checking");
        QTest::newRow("signed out") << false << false;
        QTest::newRow("a check still running") << true << true;
    }
    void aTickDoesNothingWhileSignedOutOrChecking() {
        QFETCH(bool, signedIn);
        QFETCH(bool, checking);
        RelayFixture fixture;
        fixture.server.reply(NoticePath, noticesReply({notice(11, "3512001")}));
        if (!signedIn)
            fixture.session.AccountId.clear();
        // A disabled button is how the relay sees that a check is running, so the test needs no
        // real one in progress.
        fixture.Button7.setEnabled(!checking);

        fixture.relay.Timer1Timer();

        // Not even the fetch may go out, although the service has a notice ready.
        QVERIFY(fixture.server.requests().empty());
        QCOMPARE(fixture.writesSeen(), 0);
    }

    void registersTheUserInTheBoxes_data() {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("cardNo");
        QTest::addColumn<bool>("controllerUp");
        QTest::addColumn<QString>("error");
        QTest::newRow("written") << "1234"
                                 << "1234567" << true << QString();
        QTest::newRow("letters in the user ID")
            << "12a4"
            << "1234567" << true << QStringLiteral("「12a4」不是有效的整數");
        // 2147483648 is one more than a signed 32-bit integer holds. These boxes accept less than
        // the frame does, whose limit is 4294967295.
        QTest::newRow("card beyond 32 bits signed")
            << "1234"
            << "2147483648" << true << QStringLiteral("「2147483648」不是有效的整數");
        QTest::newRow("no controller") << "1234"
                                       << "1234567" << false << QStringLiteral("連線");
    }
    void registersTheUserInTheBoxes() {
        QFETCH(QString, userId);
        QFETCH(QString, cardNo);
        QFETCH(bool, controllerUp);
        QFETCH(QString, error);
        RelayFixture fixture(controllerUp);
        QLineEdit Edit10(userId), Edit14(cardNo), Edit15(QStringLiteral("測試test")), Edit16;
        Edit16.setText(QStringLiteral("2468"));
        QComboBox QComboBox8;
        QComboBox8.addItems({"0 沒有", "1 掛號", "2 寄物", "3 未繳"});
        // The position in the list is the voice kind written, so the items must stay in the order
        // 0 to 3.
        QComboBox8.setCurrentIndex(2);
        CardUserRegistration registration({Edit10, Edit14, Edit15, QComboBox8, Edit16},
                                          fixture.link);

        QString thrown;
        try {
            // The click handler lets its errors out as exceptions instead of opening a dialog, so
            // the caller has to catch them.
            registration.Button5Click();
        } catch (const std::runtime_error& failure) {
            thrown = QString::fromUtf8(failure.what());
        }

        // One entry per non-blank line: a successful registration logs the bytes sent, the bytes
        // received and the result, in that order.
        const QStringList log = fixture.Memo3.toPlainText().split(u'\n', Qt::SkipEmptyParts);
        if (error.isEmpty()) {
            QCOMPARE(thrown, QString());
            QCOMPARE(log.size(), 3);
            QVERIFY(log[0].startsWith(QStringLiteral("送出資料：")));
            QVERIFY(log[1].startsWith(QStringLiteral("收回資料：")));
            QCOMPARE(log[2], Accepted);
            const devices::CardUser user = fixture.controller->users().value(1234);
            QCOMPARE(user.cardNumber, quint32(1234567));
            QCOMPARE(user.name, QStringLiteral("測試test"));
            QCOMPARE(int(user.voiceKind), 2);
            QCOMPARE(user.password, QStringLiteral("2468"));
        } else {
            QVERIFY2(thrown.contains(error), qPrintable(thrown));
            // A failed registration may have logged something by then, but it must not contain the
            // success line.
            QVERIFY(!log.contains(Accepted));
            QCOMPARE(fixture.writesSeen(), 0);
        }
    }
};

// The controls are real widgets, so unlike the protocol tests this needs a full GUI application.
QTEST_MAIN(NoticeRelayTest)
#include "NoticeRelayTest.moc"
