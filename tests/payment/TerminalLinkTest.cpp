/*
 * Follows card sales through the terminal link, from the button to the approval or the notice.
 * Button1Click() must open the port before a sale can go out; BitBtn3Click() then sends it and
 * gb_Check stays set while it waits. Received bytes count as a finished piece once Timer3 has run
 * out, and a reply is logged, acknowledged and either handed over through CardApproved or shown in
 * a dialog. Some tests talk to a simulated terminal, others pass bytes straight to
 * ComPort2RxChar(). Both need a running event loop, so the tests wait instead of checking at once.
 */
#include "payment/TerminalLink.h"

#include "TerminalSimulator.h"
#include "payment/TerminalFrame.h"
#include "platform/sys/NameValueList.h"
#include "platform/sys/ProgramSettings.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

using devices::TerminalRequest;
using devices::TerminalScript;
using devices::TerminalSimulator;

namespace {

// Set as the window's title; the notices are expected to carry it as their caption.
const QString Caption = QStringLiteral("翔岳POS刷卡系統 0.9.1.0");
// Short enough to keep the tests quick, long enough for a piece to arrive whole.
constexpr int TestQuietMs = 150;

// The code overwrites spaces at offset 76, where responseCode() looks for it, so a code of four
// characters keeps the message at 400 bytes.
QByteArray replyFrame(const QByteArray& code) {
    QByteArray message(400, ' ');
    message.replace(0, 10, "O      S01");
    message.replace(76, code.size(), code);
    return TerminalFrame::frame(message);
}

// The terminal job with its controls, over a settings file that maps COM4 to the given device.
struct LinkFixture {
    // The order of the members matters. The settings are read from a file in the folder, the link
    // is built over the controls, settings, dialogs and clock, and the spy listens to the link, so
    // each must be declared after what it uses.
    TemporaryProgramFolder folder;
    ProgramSettings settings;
    QLineEdit Edit2;
    QPlainTextEdit Memo1;
    QPushButton BitBtn3{QStringLiteral("信用卡")};
    QPushButton BitBtn4{QStringLiteral("SmartPay")};
    QWidget window;
    // The link changes this flag itself, which lets a test see whether a sale is waiting.
    bool gb_Check = false;
    NameValueList gt_State = NameValueList::fromCommaText(
        QStringLiteral("0000=交易成功,0001=交易失敗,0002=請連絡銀行,0003=交易逾時,0004=操作錯誤,"
                       "0005=通訊失敗,0006=使用者終止交易"));
    RecordingDialogs dialogs;
    TestClock clock;
    TerminalLink link{{Edit2, Memo1, gb_Check, gt_State, window}, settings, dialogs, clock};
    QSignalSpy approvals{&link, &TerminalLink::CardApproved};

    // Edit2 holds the port number 4, so Button1Click() looks up COM4 in the settings and opens the
    // device path given here. A path that does not exist gives a link that cannot connect.
    explicit LinkFixture(const QString& devicePath)
        : settings(folder.withSettings(QStringLiteral("[Serial]\r\nCOM4=%1\r\n").arg(devicePath))) {
        window.setWindowTitle(Caption);
        Edit2.setText(QStringLiteral("4"));
        link.Timer3.setInterval(TestQuietMs);
        // Named as on the fee tab, so a test can tell which button a handed-over sale came from.
        BitBtn3.setObjectName(QStringLiteral("BitBtn3"));
        BitBtn4.setObjectName(QStringLiteral("BitBtn4"));
    }

    // A sale of 1500 on the card button.
    CardSale sale(QPushButton& button) {
        // The card kind follows from the button, as the link is told both: the kind goes into the
        // message, the button comes back with the approval.
        CardSale sale;
        sale.button = &button;
        sale.kind = &button == &BitBtn4 ? TerminalFrame::CardKind::SmartPay
                                        : TerminalFrame::CardKind::CreditCard;
        sale.order.household = QStringLiteral("ADDR9");
        sale.order.months = 2;
        sale.order.amount = 1500;
        return sale;
    }
    // Sales of either button go through BitBtn3Click(); the sale itself says which button it came
    // from.
    void sell(QPushButton& button) { link.BitBtn3Click(sale(button)); }

    // Empty lines are left out, so indexes into the log count only lines with text.
    QStringList log() const { return Memo1.toPlainText().split(u'\n', Qt::SkipEmptyParts); }
    // Hands a piece to the port event, as the port would, and waits for the quiet time.
    void arrive(const QByteArray& bytes) {
        link.ComPort2RxChar(bytes);
        // Twice the quiet time, 300 ms, so that Timer3 has run out and the piece has been handled
        // before the test looks.
        QTest::qWait(TestQuietMs * 2);
    }
    CardSale approved(int index) const { return approvals.at(index).at(0).value<CardSale>(); }
};

} // namespace

class TerminalLinkTest : public QObject {
    Q_OBJECT

private slots:
    void repliesEndAfterOneSecondOfQuiet();
    void connectOpensTheNumberedPort();
    void connectFailureLeavesThePortClosed();
    void approvedSaleHandsOverOnceWithItsButton_data();
    void approvedSaleHandsOverOnceWithItsButton();
    void refusedSaleShowsItsTextAndHandsOverNothing_data();
    void refusedSaleShowsItsTextAndHandsOverNothing();
    void replyWithNoSaleWaitingOnlyShowsItsText();
    void ackPairAndReplyInOnePiece();
    void secondReplyFrameDoesNotHandOverAgain();
    void shortReplyShowsAnEmptyText();
    void saleOnAClosedPortLeavesNoSaleWaiting();
    void repliesAnswerTheWaitingSaleThenARestartThenAbandonedSales_data();
    void repliesAnswerTheWaitingSaleThenARestartThenAbandonedSales();
    void strayBytesAreDropped_data();
    void strayBytesAreDropped();
};

void TerminalLinkTest::repliesEndAfterOneSecondOfQuiet() {
    // The fixture has shortened the timer of its own link, so a second link is built to see the
    // interval a link starts with.
    LinkFixture fixture(QStringLiteral("/nonexistent/terminal"));
    TerminalLink fresh(
        {fixture.Edit2, fixture.Memo1, fixture.gb_Check, fixture.gt_State, fixture.window},
        fixture.settings, fixture.dialogs, fixture.clock);
    QCOMPARE(fresh.Timer3.interval(), 1000);
    QVERIFY(fresh.Timer3.isSingleShot());
    QVERIFY(!fresh.Timer3.isActive());
}

void TerminalLinkTest::connectOpensTheNumberedPort() {
    TerminalSimulator terminal;
    LinkFixture fixture(terminal.devicePath());
    fixture.link.Button1Click();
    QVERIFY(fixture.link.isConnected());
    fixture.link.Button1Click(); // a second connect reopens
    QVERIFY(fixture.link.isConnected());
    // Each successful connect writes one line, and the second one is no error although the port
    // was already open.
    QCOMPARE(fixture.log(), (QStringList{"刷卡連線到COM4", "刷卡連線到COM4"}));
    // 9600 8N1, no flow control, and both modem lines lowered after the open raised them.
    const SerialLineSettings& line = fixture.link.portLine();
    QCOMPARE(line.baudRate, 9600);
    QCOMPARE(line.dataBits, QSerialPort::Data8);
    QCOMPARE(line.parity, QSerialPort::NoParity);
    QCOMPARE(line.stopBits, QSerialPort::OneStop);
    QCOMPARE(line.flowControl, QSerialPort::NoFlowControl);
    QCOMPARE(line.dataTerminalReady, false);
    QCOMPARE(line.requestToSend, false);
}

void TerminalLinkTest::connectFailureLeavesThePortClosed() {
    LinkFixture fixture(QStringLiteral("/nonexistent/terminal"));
    try {
        fixture.link.Button1Click();
        QFAIL("a missing device was opened");
    } catch (const std::runtime_error& error) {
        // The message must name the port the user chose. Nothing is logged, because the log line
        // stands for a connection that was made.
        QVERIFY2(QString::fromUtf8(error.what()).contains("COM4"), error.what());
    }
    QVERIFY(!fixture.link.isConnected());
    QVERIFY(fixture.log().isEmpty());
}

void TerminalLinkTest::approvedSaleHandsOverOnceWithItsButton_data() {
    QTest::addColumn<bool>("smartPay");
    QTest::addColumn<char>("cardKind");

    // The letters are those of the sale message, S01N03 for a credit card and S01S03 for SmartPay.
    QTest::newRow("credit card") << false << 'N';
    QTest::newRow("SmartPay") << true << 'S';
}

// The terminal answers the ACK pair at once and the reply after more than the quiet time, as a
// customer at the keypad does.
void TerminalLinkTest::approvedSaleHandsOverOnceWithItsButton() {
    QFETCH(bool, smartPay);
    QFETCH(char, cardKind);

    // The reply comes after 600 ms, four times the quiet time, so the ACK pair is handled as a
    // piece of its own and must not end the waiting sale.
    TerminalSimulator terminal(TerminalScript{{"0000"}, "0000", TestQuietMs * 4, true});
    LinkFixture fixture(terminal.devicePath());
    QPushButton* button = smartPay ? &fixture.BitBtn4 : &fixture.BitBtn3;
    fixture.link.Button1Click();
    fixture.sell(*button);
    QVERIFY(fixture.gb_Check);

    QTRY_COMPARE_WITH_TIMEOUT(fixture.approvals.size(), 1, 5000);
    QCOMPARE(fixture.approved(0).button, button);
    QCOMPARE(fixture.approved(0).order.household, QStringLiteral("ADDR9"));
    QVERIFY(!fixture.approved(0).abandoned);
    QVERIFY(!fixture.gb_Check);
    // The link answers the reply with an ACK pair. It has to travel to the simulator first, hence
    // the retry instead of a plain comparison.
    QTRY_COMPARE_WITH_TIMEOUT(terminal.device().ackPairsReceived(), 1, 2000);

    QCOMPARE(terminal.device().requests().size(), 1);
    const TerminalRequest& request = terminal.device().requests().front();
    QCOMPARE(request.kind, TerminalRequest::Kind::Sale);
    QCOMPARE(request.cardKind, cardKind);
    QCOMPARE(request.amountText, QByteArray("000000001500"));
    QCOMPARE(request.sentAt, QByteArray("261215093000")); // the program's clock
    QVERIFY(terminal.device().faults().isEmpty());

    // Skips the ACK pair, which the terminal sent before its reply frame.
    const QByteArray reply = terminal.sentBytes().sliced(2);
    const QStringList log = fixture.log();
    // One line each for the connect, the sale sent, the ACK pair, the reply's text and the reply's
    // bytes, in this order.
    QCOMPARE(log.size(), 5);
    QCOMPARE(log.at(0), "刷卡連線到COM4");
    QCOMPARE(log.at(1), "送出：" + QString::fromLatin1(TerminalFrame::saleMessage(
                                       smartPay ? TerminalFrame::CardKind::SmartPay
                                                : TerminalFrame::CardKind::CreditCard,
                                       "1500", fixture.clock.now())));
    QCOMPARE(log.at(2), "等待處理中...");
    QCOMPARE(log.at(3), "通訊回應：交易成功");
    // The log shows the received frame without its start byte.
    QCOMPARE(fixture.Memo1.toPlainText().split(u'\n').at(4),
             "收到：" + QString::fromLatin1(reply.sliced(1)));
    QVERIFY(fixture.dialogs.shown().empty()); // the posting confirms, not the link

    // Gives a second handover time to appear: an approval delivered twice would post the payment
    // twice.
    QTest::qWait(TestQuietMs * 2);
    QCOMPARE(fixture.approvals.size(), 1);
}

void TerminalLinkTest::refusedSaleShowsItsTextAndHandsOverNothing_data() {
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("customer cancelled") << QByteArray("0006") << "使用者終止交易";
    QTest::newRow("declined") << QByteArray("0001") << "交易失敗";
    // A code without an entry still brings up a notice, with an empty text, and counts as a
    // refusal.
    QTest::newRow("code not in the table") << QByteArray("0099") << QString();
}

void TerminalLinkTest::refusedSaleShowsItsTextAndHandsOverNothing() {
    QFETCH(QByteArray, code);
    QFETCH(QString, text);

    TerminalSimulator terminal(TerminalScript{{code}, "0000", 0, false});
    LinkFixture fixture(terminal.devicePath());
    fixture.link.Button1Click();
    fixture.sell(fixture.BitBtn3);

    QTRY_COMPARE_WITH_TIMEOUT(fixture.dialogs.shown().size(), size_t(1), 5000);
    QCOMPARE(fixture.dialogs.shown().front().kind, RecordingDialogs::Kind::Notice);
    QCOMPARE(fixture.dialogs.shown().front().caption, Caption);
    QCOMPARE(fixture.dialogs.shown().front().text, text);
    // A refusal ends the wait like an approval does, so the clerk can start another sale.
    QVERIFY(!fixture.gb_Check);
    QCOMPARE(fixture.approvals.size(), 0);
    QVERIFY(fixture.log().contains("通訊回應：" + text));
    // Refusals are acknowledged as well; the ACK pair confirms that the reply arrived, not that it
    // was good.
    QTRY_COMPARE_WITH_TIMEOUT(terminal.device().ackPairsReceived(), 1, 2000);
}

void TerminalLinkTest::replyWithNoSaleWaitingOnlyShowsItsText() {
    TerminalSimulator terminal(TerminalScript{{"0000"}, "0000", TestQuietMs * 4, true});
    LinkFixture fixture(terminal.devicePath());
    fixture.link.Button1Click();
    // Sends the restart message instead of a sale. The reply to it bears the approval code 0000,
    // but there is no sale it could approve, so only its text is shown.
    fixture.link.BitBtn1Click();

    QTRY_COMPARE_WITH_TIMEOUT(fixture.dialogs.shown().size(), size_t(1), 5000);
    QCOMPARE(fixture.dialogs.lastText(), "交易成功");
    QCOMPARE(fixture.approvals.size(), 0);
    QVERIFY(!fixture.gb_Check);
    QCOMPARE(terminal.device().requests().front().kind, TerminalRequest::Kind::Restart);
    QCOMPARE(fixture.log().at(1), "送出：I       99" + QString(390, u' '));
    QTRY_COMPARE_WITH_TIMEOUT(terminal.device().ackPairsReceived(), 1, 2000);
}

// Both come within one quiet time: the reply is found behind the pair and handled once.
void TerminalLinkTest::ackPairAndReplyInOnePiece() {
    TerminalSimulator terminal(TerminalScript{{"0000"}, "0000", 0, true});
    LinkFixture fixture(terminal.devicePath());
    fixture.link.Button1Click();
    fixture.sell(fixture.BitBtn4);

    QTRY_COMPARE_WITH_TIMEOUT(fixture.approvals.size(), 1, 5000);
    QCOMPARE(fixture.approved(0).button, &fixture.BitBtn4);
    const QStringList log = fixture.log();
    // Although both came in one piece, the log reads as if they had come apart: first the line for
    // the ACK pair, then those for the reply.
    QCOMPARE(log.at(2), "等待處理中...");
    QCOMPARE(log.at(3), "通訊回應：交易成功");
    QVERIFY(log.at(4).startsWith("收到：O      S01S03"));
    QTRY_COMPARE_WITH_TIMEOUT(terminal.device().ackPairsReceived(), 1, 2000);
    QVERIFY(fixture.dialogs.shown().empty());
}

void TerminalLinkTest::secondReplyFrameDoesNotHandOverAgain() {
    TerminalSimulator terminal(TerminalScript{{"0000"}, "0000", 0, false});
    LinkFixture fixture(terminal.devicePath());
    fixture.link.Button1Click();
    fixture.sell(fixture.BitBtn3);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.approvals.size(), 1, 5000);

    // The script sends no ACK pair, so the sent bytes are the bare reply frame. No sale is waiting
    // by now: the repeat is shown as a notice and acknowledged, which makes two pairs, but hands
    // nothing over.
    fixture.arrive(terminal.sentBytes()); // the terminal repeats its approval
    QCOMPARE(fixture.approvals.size(), 1);
    QCOMPARE(fixture.dialogs.lastText(), "交易成功");
    QTRY_COMPARE_WITH_TIMEOUT(terminal.device().ackPairsReceived(), 2, 2000);
}

void TerminalLinkTest::shortReplyShowsAnEmptyText() {
    // A delay of a minute keeps the simulator from replying during the test, so the cut piece
    // below is the only reply.
    TerminalSimulator terminal(TerminalScript{{"0000"}, "0000", 60000, false});
    LinkFixture fixture(terminal.devicePath());
    fixture.link.Button1Click();
    fixture.sell(fixture.BitBtn3);

    // 79 bytes leave "00" of the code. That is neither an approval nor in the table, so the notice
    // is empty, and the sale stops waiting without a handover.
    fixture.arrive(replyFrame("0000").first(79)); // cut inside the response code
    QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
    QCOMPARE(fixture.dialogs.lastText(), QString());
    QCOMPARE(fixture.approvals.size(), 0);
    QVERIFY(!fixture.gb_Check);
    QVERIFY(fixture.log().contains("通訊回應："));
}

// Nothing went out, so nothing can be answered: an approval arriving anyway is no sale's.
void TerminalLinkTest::saleOnAClosedPortLeavesNoSaleWaiting() {
    LinkFixture fixture(QStringLiteral("/nonexistent/terminal"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, fixture.sell(fixture.BitBtn4));
    QVERIFY(!fixture.gb_Check);
    // The message is logged before it is sent, so the log has the line although the send failed.
    QVERIFY(fixture.log().at(0).startsWith("送出：I      S01S03"));

    fixture.arrive(replyFrame("0000"));
    QCOMPARE(fixture.approvals.size(), 0);
    QCOMPARE(fixture.dialogs.lastText(), "交易成功");
    // The reply should be acknowledged, but the port is closed; the link logs that instead of
    // throwing from the receive event.
    QVERIFY(fixture.log().contains("刷卡機未連線：未送出回覆確認"));
}

void TerminalLinkTest::repliesAnswerTheWaitingSaleThenARestartThenAbandonedSales_data() {
    QTest::addColumn<QStringList>("steps");      // sale N / sale S / abandon / restart / reply CODE
    QTest::addColumn<QStringList>("handedOver"); // per approval: its button and whether abandoned
    QTest::addColumn<int>("notices");

    // Abandoning a sale does not stop the customer from paying. A late approval is therefore still
    // handed over, marked as abandoned, so the charge is not lost.
    QTest::newRow("abandoned, then approved late")
        << QStringList{"sale N", "abandon", "reply 0000"} << QStringList{"BitBtn3 abandoned"} << 0;
    QTest::newRow("abandoned, refused late")
        << QStringList{"sale N", "abandon", "reply 0006"} << QStringList{} << 1;
    // The waiting sale takes the first reply even though the abandoned one was sent earlier; the
    // second reply then goes to the abandoned sale.
    QTest::newRow("a new sale waits: it answers first, the abandoned one after")
        << QStringList{"sale N", "abandon", "sale S", "reply 0000", "reply 0000"}
        << QStringList{"BitBtn4 waiting", "BitBtn3 abandoned"} << 0;
    // The restart turns the waiting sale into an abandoned one and takes the first reply itself,
    // which gives the one notice. The second reply approves the abandoned sale.
    QTest::newRow("a restart ends the waiting sale; its reply is no approval")
        << QStringList{"sale N", "restart", "reply 0000", "reply 0000"}
        << QStringList{"BitBtn3 abandoned"} << 1;
    QTest::newRow("nothing asked: only the text")
        << QStringList{"reply 0000"} << QStringList{} << 1;
}

// The frames are handed to the port event directly: what matters is which request each answers.
void TerminalLinkTest::repliesAnswerTheWaitingSaleThenARestartThenAbandonedSales() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, handedOver);
    QFETCH(int, notices);

    // Ten minutes of delay keep the simulator silent, so only the replies listed in the steps
    // arrive.
    TerminalSimulator terminal(TerminalScript{{"0000"}, "0000", 600000, false});
    LinkFixture fixture(terminal.devicePath());
    fixture.link.Button1Click();
    for (const QString& step : steps) {
        if (step == "sale N")
            fixture.sell(fixture.BitBtn3);
        else if (step == "sale S")
            fixture.sell(fixture.BitBtn4);
        else if (step == "abandon")
            fixture.link.abandonSale();
        else if (step == "restart")
            fixture.link.BitBtn1Click();
        else
            fixture.arrive(replyFrame(step.section(u' ', 1).toLatin1()));
    }

    // Written as "BitBtn3 abandoned" or "BitBtn4 waiting", so one comparison covers the number of
    // approvals, their order, button and state.
    QStringList approvals;
    for (int i = 0; i < fixture.approvals.size(); ++i) {
        const CardSale sale = fixture.approved(i);
        approvals << sale.button->objectName() + (sale.abandoned ? QStringLiteral(" abandoned")
                                                                 : QStringLiteral(" waiting"));
    }
    QCOMPARE(approvals, handedOver);
    QCOMPARE(int(fixture.dialogs.shown().size()), notices);
    QVERIFY(!fixture.gb_Check);
}

void TerminalLinkTest::strayBytesAreDropped_data() {
    QTest::addColumn<QByteArray>("piece");

    QTest::newRow("one ACK") << QByteArray("\x06");
    QTest::newRow("three ACK") << QByteArray("\x06\x06\x06");
    // The frame is whole and holds an approval, but two bytes stand before it, so the entire piece
    // is dropped and not searched for a frame.
    QTest::newRow("noise before a frame") << "xy" + replyFrame("0000");
}

void TerminalLinkTest::strayBytesAreDropped() {
    QFETCH(QByteArray, piece);

    LinkFixture fixture(QStringLiteral("/nonexistent/terminal"));
    // Set by hand with no sale sent, so that the last check can tell whether a dropped piece
    // wrongly ended the wait.
    fixture.gb_Check = true;
    fixture.arrive(piece);
    QVERIFY(fixture.log().isEmpty());
    QVERIFY(fixture.dialogs.shown().empty());
    QCOMPARE(fixture.approvals.size(), 0);
    QVERIFY(fixture.gb_Check);
}

// The fixture builds widgets, which need a QApplication, so the guiless main will not do here.
QTEST_MAIN(TerminalLinkTest)
#include "TerminalLinkTest.moc"
