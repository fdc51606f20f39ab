/*
 * Runs the link against a scripted controller on loopback and compares three things: the log the
 * clerk sees, the requests and users the controller recorded, and the sequence counter gi_TID. The
 * two operations report failure differently: Button6Click(), the count, throws std::runtime_error,
 * while SendCardUser() returns its result or error as text. A successful exchange logs three
 * lines, the bytes sent, the bytes received and the result, and the line indexes in the tests rest
 * on that.
 */
#include "access/ControllerLink.h"

#include "BackgroundDoorController.h"
#include "DoorControllerDevice.h"
#include "platform/sys/HexDump.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTest>
#include <stdexcept>

using devices::BackgroundDoorController;
using devices::CardUser;
using devices::ControllerScript;
using devices::DoorControllerDevice;

namespace {

// Short, so that the silent cases stay quick; the program waits three seconds.
constexpr std::chrono::milliseconds TestDeadline{600};
// What an exchange may take beyond its deadline: connecting on loopback, the scheduler.
constexpr qint64 SlackMs = 1000;

// The link with its controls, pointed at a controller on this machine.
struct LinkFixture {
    // The controls and the counter are declared before the link, which is built from them; members
    // are destroyed in reverse, so the link also goes first.
    QLineEdit Edit8{QStringLiteral("127.0.0.1")};
    QLineEdit Edit9;
    QPlainTextEdit Memo3;
    int gi_TID = 1;
    ControllerLink link{{Edit8, Edit9, Memo3, gi_TID}, TestDeadline};

    explicit LinkFixture(quint16 port) { Edit9.setText(QString::number(port)); }

    // Blank lines are dropped, so an empty log gives an empty list and its size counts the real
    // lines.
    QStringList log() const { return Memo3.toPlainText().split(u'\n', Qt::SkipEmptyParts); }
    // The error text of the count, or empty when it succeeds.
    QString countError() {
        // Catches the one type the link reports its faults with; another exception would escape
        // and fail the test.
        try {
            link.Button6Click();
        } catch (const std::runtime_error& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }
    // After the name come the password, voice kind 2, card number 1234567 and 1234, under which
    // the controller stores the user.
    QString sendExampleUser() {
        return link.SendCardUser(QStringLiteral("測試test"), QStringLiteral("864209"), 2, 1234567,
                                 1234);
    }
};

// A loopback port on which nothing listens.
quint16 closedPort() {
    // The system picks a free port, and the server stops listening when it leaves scope, so a
    // connection made afterwards is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// The text is taken by value because replace() changes it in place. A text without the
// placeholders comes back as it was.
QString filledIn(QString text, quint16 port, int replyLength) {
    return text.replace(QStringLiteral("{port}"), QString::number(port))
        .replace(QStringLiteral("{length}"), QString::number(replyLength));
}

// The sequence numbers in the order the controller recorded the requests, so a test can see a
// number skipped or used twice.
QList<quint16> sequencesSeenBy(const BackgroundDoorController& controller) {
    QList<quint16> sequences;
    for (const devices::ControllerRequest& request : controller.requests())
        sequences << request.sequence;
    return sequences;
}

} // namespace

class ControllerLinkTest : public QObject {
    Q_OBJECT

private slots:
    void countsTheRegisteredUsers() {
        BackgroundDoorController controller;
        // 300 is more than one byte can hold (0x012C), so a count read from a single byte would
        // show up as 44.
        for (quint32 id = 1; id <= 300; ++id)
            controller.addUser(CardUser{id, id, QStringLiteral("住戶"), 0, QStringLiteral("1")});
        LinkFixture fixture(controller.port());

        fixture.link.Button6Click();
        QCOMPARE(fixture.log(),
                 QStringList({QStringLiteral("送出資料：07 03 00 00 00 0B 00 01 04 1A 04 "),
                              QStringLiteral("收回資料：") +
                                  HexDump(DoorControllerDevice::reply(1, 0x04, 0, 300)),
                              QStringLiteral("註冊數量：300")}));
        QCOMPARE(fixture.gi_TID, 2);

        fixture.link.Button6Click();
        // Index 3 is the first line of the second exchange. With sequence 2 instead of 1, the
        // tenth byte moves from 1A to 1B: it equals the sum of the nine before it, 07 + 03 + 0B +
        // 01 + 04 = 1A.
        QCOMPARE(fixture.log().at(3),
                 QStringLiteral("送出資料：07 03 00 00 00 0B 00 02 04 1B 04 "));
        QCOMPARE(fixture.gi_TID, 3);
        // Each exchange connects anew.
        QCOMPARE(controller.connectionsAccepted(), 2);
    }

    void writesAUserWithThePasswordHiddenInTheLog() {
        BackgroundDoorController controller;
        LinkFixture fixture(controller.port());

        QCOMPARE(fixture.sendExampleUser(), QStringLiteral("設碼成功！"));
        const CardUser user = controller.users().value(1234);
        QCOMPARE(user.cardNumber, 1234567u);
        QCOMPARE(user.name, QStringLiteral("測試test"));
        QCOMPARE(user.voiceKind, 2);
        QCOMPARE(user.password, QStringLiteral("864209"));

        const QStringList log = fixture.log();
        QCOMPARE(log.size(), 3);
        QVERIFY(log.at(0).startsWith(QStringLiteral("送出資料：07 03 00 00 00 6A 00 01 07 ")));
        // Eight bytes are masked although the password has six digits, so the log does not give
        // away its length either.
        QVERIFY(log.at(0).contains(QStringLiteral(" 01 ** ** ** ** ** ** ** ** 00 ")));
        // These are the ASCII codes of "864209", the form in which an unmasked password would
        // appear in the dump.
        QVERIFY(!fixture.Memo3.toPlainText().contains(QStringLiteral("38 36 34 32 30 39")));
        // 0x16 is 22, the reply length that the fault cases below expect for a user write.
        QVERIFY(log.at(1).startsWith(QStringLiteral("收回資料：07 03 00 00 00 16 00 01 00 07 ")));
        QCOMPARE(log.at(2), QStringLiteral("設碼成功！"));
    }

    void refusalShowsItsCode_data() {
        QTest::addColumn<int>("code");
        QTest::newRow("3") << 3;
        // 200 is 0xC8; read as a signed byte it would be shown as -56.
        QTest::newRow("200, above 0x7F") << 200;
    }
    void refusalShowsItsCode() {
        QFETCH(int, code);
        BackgroundDoorController controller(0, {ControllerScript::Mode::Refuse, quint8(code), 0});
        LinkFixture fixture(controller.port());
        const QString refused = QStringLiteral("錯誤代碼：%1").arg(code);

        // Called directly, without countError(): a refusal is a proper answer that is logged, and
        // an exception here would fail the test.
        fixture.link.Button6Click();
        QCOMPARE(fixture.log().last(), refused);
        QCOMPARE(fixture.sendExampleUser(), refused);
        QCOMPARE(fixture.log().last(), refused);
        // The refused write must leave no user behind in the controller.
        QVERIFY(controller.users().isEmpty());
    }

    // Each fault ends within the deadline with a text that says what happened; the count shows
    // it in the error box, the user write returns it. The next exchange works again.
    void faultsEndWithinTheDeadline_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("error"); // with the port and the reply's length to fill in
        // How far the exchange got: 0 lines without a connection, 1 when just the request went
        // out, 2 when a whole reply arrived but could not be recognised.
        QTest::addColumn<int>("loggedLines");
        QTest::newRow("no controller") << int(ControllerScript::Mode::Answer) << false
                                       << "無法連線到 127.0.0.1:{port}：對方拒絕連線" << 0;
        QTest::newRow("does not answer") << int(ControllerScript::Mode::Silent) << true
                                         << "127.0.0.1:{port} 在 600 毫秒內沒有送來完整回覆（應收 "
                                            "{length} 位元組，只收到 0 位元組）"
                                         << 1;
        QTest::newRow("answers short") << int(ControllerScript::Mode::Stall) << true
                                       << "127.0.0.1:{port} 在 600 毫秒內沒有送來完整回覆（應收 "
                                          "{length} 位元組，只收到 10 位元組）"
                                       << 1;
        QTest::newRow("closes mid-reply") << int(ControllerScript::Mode::ShortReply) << true
                                          << "127.0.0.1:{port} 在回覆途中中斷連線（應收 {length} "
                                             "位元組，只收到 10 位元組）：對方關閉了連線"
                                          << 1;
        QTest::newRow("answers garbage") << int(ControllerScript::Mode::Garbage) << true
                                         << "感應主機的回覆無法辨識：開頭為 00 00，應為 07 03" << 2;
    }
    void faultsEndWithinTheDeadline() {
        QFETCH(int, mode);
        QFETCH(bool, listening);
        QFETCH(QString, error);
        QFETCH(int, loggedLines);
        // Stays empty for the case without a controller. Declared at this level, it lives through
        // both faulty exchanges and the recovery after them.
        std::optional<BackgroundDoorController> controller;
        if (listening)
            controller.emplace(0, ControllerScript{ControllerScript::Mode(mode), 1, 10});
        // The 10 in the script above is the number of bytes that the two cases with a partial
        // reply report as received.
        const quint16 port = controller ? controller->port() : closedPort();
        LinkFixture fixture(port);

        QElapsedTimer elapsed;
        elapsed.start();
        // A complete reply to the count has 30 bytes, one to the user write has 22; the difference
        // shows in the "{length}" of the expected texts.
        QCOMPARE(fixture.countError(), filledIn(error, port, 30));
        // The limit is 600 + 1000 = 1600 ms. The timer is restarted before the user write, so each
        // exchange is measured alone.
        QVERIFY2(elapsed.elapsed() < TestDeadline.count() + SlackMs,
                 qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(fixture.log().size(), loggedLines);

        elapsed.restart();
        // The same fault text as for the count, with a prefix, because SendCardUser() returns it
        // instead of throwing.
        QCOMPARE(fixture.sendExampleUser(),
                 QStringLiteral("出現錯誤：") + filledIn(error, port, 22));
        QVERIFY2(elapsed.elapsed() < TestDeadline.count() + SlackMs,
                 qPrintable(QString::number(elapsed.elapsed())));
        // The failure is the caller's to show; the log keeps only what passed the line.
        QCOMPARE(fixture.log().size(), loggedLines * 2);
        QVERIFY(!fixture.Memo3.toPlainText().contains(QStringLiteral("出現錯誤")));

        if (controller) {
            // The default script answers normally, so the same link must work again without being
            // rebuilt.
            controller->setScript({});
            fixture.link.Button6Click();
            // A reply cut short may still have followed a user written.
            QCOMPARE(fixture.log().last(),
                     QStringLiteral("註冊數量：") + QString::number(controller->users().size()));
            // Both failed exchanges used up a number, so a late reply to one of them cannot carry
            // the number of the next request.
            QCOMPARE(sequencesSeenBy(*controller), QList<quint16>({1, 2, 3}));
        }
    }

    void sequenceStartsAgainAtOneAfter65535() {
        BackgroundDoorController controller;
        LinkFixture fixture(controller.port());
        // The link works on the fixture's own counter, so setting it here takes effect at the next
        // exchange. 65535 is the largest value the two sequence bytes can hold.
        fixture.gi_TID = 65535;
        fixture.link.Button6Click();
        fixture.link.Button6Click();
        // The counter goes from 65535 to 1 and leaves out 0.
        QCOMPARE(sequencesSeenBy(controller), QList<quint16>({65535, 1}));
        QCOMPARE(fixture.log().at(3),
                 QStringLiteral("送出資料：07 03 00 00 00 0B 00 01 04 1A 04 "));
        QCOMPARE(fixture.gi_TID, 2);
    }

    // A change in the boxes takes effect at the next exchange.
    void addressIsReadAtEveryExchange() {
        BackgroundDoorController first;
        BackgroundDoorController second;
        LinkFixture fixture(first.port());
        fixture.link.Button6Click();
        fixture.Edit9.setText(QString::number(second.port()));
        fixture.link.Button6Click();
        QCOMPARE(sequencesSeenBy(first), QList<quint16>({1}));
        // The second controller sees 2 as its first number: the count belongs to the link and does
        // not restart with a new address.
        QCOMPARE(sequencesSeenBy(second), QList<quint16>({2}));
    }

    void longNameIsShortenedToWholeCharactersAndSaid() {
        BackgroundDoorController controller;
        LinkFixture fixture(controller.port());
        const QString name = QStringLiteral("ab測試測試測試測試測試"); // 32 bytes
        // The name has 2 + 10 × 3 = 32 bytes in UTF-8, one over the limit of 31. Cutting at byte
        // 31 would split the last character, so nine of the ten remain, 2 + 27 = 29 bytes.
        QCOMPARE(fixture.link.SendCardUser(name, QStringLiteral("1"), 0, 5, 6),
                 QStringLiteral("設碼成功！"));
        QCOMPARE(controller.users().value(6).name, QStringLiteral("ab測試測試測試測試測"));
        // The notice is the first line of the log, ahead of the bytes sent, and quotes both the
        // full and the stored name.
        QCOMPARE(fixture.log().first(),
                 QStringLiteral("姓名「ab測試測試測試測試測試」超過 31 個位元組，"
                                "感應主機只存入「ab測試測試測試測試測」"));
    }

    void valueTheControllerCannotHoldIsNotSent() {
        BackgroundDoorController controller;
        LinkFixture fixture(controller.port());
        // Nine characters exceed the field of 8. Unlike a long name, a long password is not
        // shortened, since the clerk's password would then not be the one stored.
        QCOMPARE(
            fixture.link.SendCardUser(QStringLiteral("測試"), QStringLiteral("123456789"), 0, 5, 6),
            QStringLiteral("出現錯誤：密碼超過 8 個位元組，未寫入感應主機"));
        // The check comes before connecting, so nothing is logged and the sequence number 1 is
        // still free for the next exchange.
        QCOMPARE(controller.connectionsAccepted(), 0);
        QVERIFY(fixture.log().isEmpty());
        QCOMPARE(fixture.gi_TID, 1);
    }
};

// The fixture's widgets need a QApplication, which this macro creates when the test is built with
// Qt Widgets.
QTEST_MAIN(ControllerLinkTest)
#include "ControllerLinkTest.moc"
