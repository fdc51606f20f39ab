/*
 * Presses the payment and cancel buttons of the counter against a scripted service, a simulated
 * card terminal and a simulated cash drawer. A test builds its own PaymentFixture, loads a bill by
 * barcode or picker, queues the answer to the confirmation and presses a button; the answer has to
 * be queued first because the dialog comes up while the press is being handled. The results are
 * then read from the dialogs, the posted form, the window state and the journal. An accepted
 * posting leaves its id in the shared form state, where a later cancel finds it.
 */
#include "CounterFixture.h"
#include "DrawerSimulator.h"
#include "billing/HouseholdChoiceBox.h"
#include "billing/ManagementFeeSheet.h"
#include "controls/TQComboBox.h"
#include "controls/TQEdit.h"
#include "payment/UnknownOutcomeWarning.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleHints>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <array>

using devices::TerminalScript;

namespace {

const QString kPayPath = QStringLiteral("pc_managefeepay4_pay.php");
const QString kCancelPath = QStringLiteral("app_CancelPay.php");
// The tests that do not move the clock expect this time in the posted billpaydate and in the
// receipt's RecvDate.
const QDateTime kQueryTime(QDate(2018, 9, 15), QTime(10, 20, 30));

// The counter after start-up with the bill of household ADDR9 (2600 due) on the fee sheet, the
// drawer on a simulated one. The service accepts payments as PAY1.
struct PaymentFixture : CounterFixture {
    devices::DrawerSimulator* drawer;

    // The simulator belongs to the test and is used here by address and device path, so the test
    // has to declare it before the fixture for it to be destroyed after it.
    explicit PaymentFixture(devices::DrawerSimulator& drawerDevice, TerminalScript script = {})
        : CounterFixture(drawerDevice.devicePath(), std::move(script))
        , drawer(&drawerDevice) {
        server.reply(kPayPath, "out=Y,PAY1");
        server.reply(kCancelPath, "out=Y,OK");
        form->FormShow();
        // Set after FormShow, so start-up runs at the clock's own initial time and what follows,
        // the bill query included, sees 10:20:30.
        clock.set(kQueryTime);
    }

    ManagementFeeSheet& sheet() const { return *tab().TabSheet10; }
    // Counts what reached the server, whatever came back: a refused posting and one whose reply
    // was lost count as well.
    size_t postings() const { return requestsTo(kPayPath).size(); }

    // True when not a single pay button is disabled. False therefore does not mean that the
    // buttons are off; a test for that has to look at them one by one, as the cash test does.
    bool payButtonsEnabled() const {
        for (QPushButton* button : tab().payButtons())
            if (!button->isEnabled())
                return false;
        return true;
    }
};

// What the window system delivers for a double click: press, release, press with its double
// click, release, a few milliseconds apart. The times lie far beyond those of QTest's own clicks.
void doubleClick(QWidget* button) {
    // A plain QPushButton takes the double-click event as another press and would emit clicked
    // twice for this sequence, once at each release. That is what makes it a test of the counter's
    // own guard.
    const QPointF centre = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(centre);
    // The times are milliseconds: the second press follows the first after 150 and the whole
    // sequence takes 210.
    constexpr std::array<std::pair<QEvent::Type, quint64>, 5> sequence{{
        {QEvent::MouseButtonPress, 900'000'000},
        {QEvent::MouseButtonRelease, 900'000'060},
        {QEvent::MouseButtonPress, 900'000'150},
        {QEvent::MouseButtonDblClick, 900'000'150},
        {QEvent::MouseButtonRelease, 900'000'210},
    }};
    for (const auto& [type, time] : sequence) {
        // On a release the left button is no longer held, so it is named as the button that
        // changed but is left out of the set of pressed buttons.
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, centre, global, Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // The constructor leaves the timestamp at zero, so without this the events would seem to
        // happen at the same moment. sendEvent returns after the event has been handled, so a
        // local event is enough.
        event.setTimestamp(time);
        QCoreApplication::sendEvent(button, &event);
    }
}

} // namespace

class FeePaymentTest : public QObject {
    Q_OBJECT

private slots:
    void cashPaymentPostsTheBillAndOpensTheDrawer();
    void pickedHouseholdPostsEveryFilledBox();
    void discountIsTheShortestDecimalText_data();
    void discountIsTheShortestDecimalText();
    void cancelInTheConfirmationDoesNothing();
    void refusedPostingOnlyStampsTheReceiptRows();
    void secondAcceptedPostingKeepsItsId();
    void payDateIsThePickedDayAtTheTimeThePickerOpened_data();
    void payDateIsThePickedDayAtTheTimeThePickerOpened();
    void lostReplyIsAnUnknownOutcomeToCheck();
    void approvedCardSalePostsItsPayType_data();
    void approvedCardSalePostsItsPayType();
    void refusedCardSalePostsNothing();
    void onePressPostsOnce_data();
    void onePressPostsOnce();
    void secondReplyFrameDoesNotPostAgain();
    void cancelWithdrawsTheAcceptedPayment_data();
    void cancelWithdrawsTheAcceptedPayment();
    void refusedCancelKeepsTheButton();
};

void FeePaymentTest::cashPaymentPostsTheBillAndOpensTheDrawer() {
    devices::DrawerSimulator drawer;
    PaymentFixture f(drawer);
    f.scanBarcode(QStringLiteral("AB12345"));
    f.sheet().Edit7->setText(QStringLiteral("二樓信箱"));
    // Drops what loading the bill may have shown, so that the list below holds just the
    // confirmation and the result.
    f.dialogs.clear();
    f.pay(f.tab().BitBtn5);

    const QString caption = f.form->windowTitle();
    QCOMPARE(f.dialogs.shown().front().kind, RecordingDialogs::Kind::OkCancel);
    QCOMPARE(f.dialogs.shown().front().caption, caption);
    QCOMPARE(f.dialogs.texts(), QStringList({"確定是[現金付款]交易嗎？", "交易成功！"}));
    QCOMPARE(f.dialogs.shown().back().caption, caption);

    // Being the last request, it also shows that nothing is sent to the service after an accepted
    // posting.
    const RecordedRequest posting = f.server.lastRequest();
    QCOMPARE(posting.path, u'/' + kPayPath);
    // Names are compared in order. Amount boxes left empty send no field at all; the picker test
    // below fills them and finds discFavor, elec, water and stopCar at the end.
    QCOMPARE(posting.formNames(),
             QStringList({"communityid", "accountid", "payType", "addressid", "barcode", "monthno",
                          "billpaydate", "remark", "discount", "discKind"}));
    // The community has no discount rules, so the kind reads 0.
    const QStringList values{
        "C01", "A001", "1", "ADDR9", "AB12345", "2", "2018-09-15 10:20:30", "二樓信箱", "1", "0"};
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(posting.form.at(size_t(i)).second, values.at(i));

    QCOMPARE(f.form->state().gs_payID, QStringLiteral("PAY1"));
    // An accepted payment locks the bill, so it cannot be paid a second time from the same screen,
    // while printing and cancelling become available.
    for (QPushButton* button : f.tab().payButtons())
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    QVERIFY(!f.sheet().QComboBox4->isEnabled());
    QVERIFY(f.tab().BitBtn10->isEnabled());
    QVERIFY(f.tab().BitBtn17->isEnabled());
    QVERIFY(!f.tab().BitBtn6->isEnabled());
    QVERIFY(!f.tab().BitBtn7->isEnabled());
    // Receipt rows are counted from 1, and the three rows checked have to carry the same stamp.
    for (int row = 1; row <= 3; ++row) {
        QCOMPARE(f.receiptField(row, QStringLiteral("PayType")), QStringLiteral("繳費方式：現金"));
        QCOMPARE(f.receiptField(row, QStringLiteral("RecvDate")),
                 QStringLiteral("繳費日期：2018年09月15日 10:20:30"));
    }
    QVERIFY(f.log().contains(QStringLiteral("送出：打開錢櫃！")));
    // The log line is there as soon as the press returns, but the kick travels through the
    // simulated device and may arrive later, so it is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(drawer.kicks().size(), 1, 2000);

    const QList<JournalRecord> journal = f.journal();
    QCOMPARE(journal.size(), 1);
    const JournalRecord& record = journal.front();
    QCOMPARE(record.entry.operation, JournalOperation::FeePosting);
    QCOMPARE(record.entry.clerk, QStringLiteral("A001"));
    QCOMPARE(record.entry.community, QStringLiteral("C01"));
    QCOMPARE(record.entry.household, QStringLiteral("ADDR9"));
    QCOMPARE(record.entry.months, 2);
    QCOMPARE(record.entry.amount, int64_t(2600));
    QCOMPARE(record.entry.payType, 1);
    // A cash payment has no terminal answer to keep; the card test expects "0000" in this field.
    QCOMPARE(record.entry.cardResponse, QString());
    QCOMPARE(record.outcome, JournalOutcome::Accepted);
    QCOMPARE(record.serviceId, QStringLiteral("PAY1"));

    // The drawer-open log keeps the kick, before the posting, with the payment on screen.
    PaymentJournal all(PaymentJournal::pathIn(f.folder.path()), f.clock);
    const JournalRecord kick = all.records().front();
    QCOMPARE(kick.entry.operation, JournalOperation::DrawerKick);
    QCOMPARE(kick.entry.note, QStringLiteral("收款"));
    QCOMPARE(kick.entry.household, QStringLiteral("ADDR9"));
    QCOMPARE(kick.entry.amount, int64_t(2600));
    QCOMPARE(kick.entry.payType, 1);
    QCOMPARE(kick.outcome, JournalOutcome::Accepted); // sent
    // The smaller id shows the order: the drawer was opened and logged before the posting was
    // written to the journal.
    QVERIFY(kick.id < record.id);
}

void FeePaymentTest::pickedHouseholdPostsEveryFilledBox() {
    devices::DrawerSimulator drawer;
    PaymentFixture f(drawer);
    // The picker holds address 501, but the posting has to carry ADDR9 as given in the bill reply.
    // Code that posted the picked id would fail here.
    f.tab().GroupBox4->BitBtn2->click();
    // The four amounts differ, so two boxes swapped on their way into the form would show up.
    f.sheet().Edit11->setText(QStringLiteral("300"));
    f.sheet().Edit12->setText(QStringLiteral("40"));
    f.sheet().QEdit4->setText(QStringLiteral("50"));
    f.sheet().QEdit5->setText(QStringLiteral("60"));
    f.pay(f.tab().BitBtn5);

    const RecordedRequest posting = f.server.lastRequest();
    // There is no barcode because the bill was not scanned, and no remark because that box is
    // empty.
    QCOMPARE(posting.formNames(), QStringList({"communityid", "accountid", "payType", "addressid",
                                               "monthno", "billpaydate", "discount", "discKind",
                                               "discFavor", "elec", "water", "stopCar"}));
    // The bill reply names the household's address.
    QCOMPARE(posting.formValue("addressid"), QStringLiteral("ADDR9"));
    QCOMPARE(posting.formValue("discFavor"), QStringLiteral("300"));
    QCOMPARE(posting.formValue("elec"), QStringLiteral("40"));
    QCOMPARE(posting.formValue("water"), QStringLiteral("50"));
    QCOMPARE(posting.formValue("stopCar"), QStringLiteral("60"));
}

void FeePaymentTest::discountIsTheShortestDecimalText_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 1.0 << "1";
    QTest::newRow("tenth off") << 0.9 << "0.9";
    QTest::newRow("one month of twelve") << 0.9167 << "0.9167";
    // Fifteen significant digits are the limit. With seventeen, 0.9 would read
    // 0.90000000000000002; with fifteen it stays 0.9, while two thirds is rounded in its last
    // place to 7.
    QTest::newRow("fifteen digits") << 2.0 / 3 << "0.666666666666667";
}

void FeePaymentTest::discountIsTheShortestDecimalText() {
    QFETCH(double, factor);
    QFETCH(QString, text);
    devices::DrawerSimulator drawer;
    PaymentFixture f(drawer);
    f.scanBarcode(QStringLiteral("AB12345"));
    // The community has no discount rules to choose from, so the factor and the kind go straight
    // into the form state. The kind 2 just has to arrive unchanged.
    f.form->state().gr_Discount = factor;
    f.form->state().gi_DiscKind = 2;
    // The amount on screen follows the factor, as a month choice would make it: a payment whose
    // amount shown differs from its bill is not posted.
    f.sheet().Edit12->setText(QStringLiteral("0"));
    f.pay(f.tab().BitBtn5);
    QCOMPARE(f.server.lastRequest().formValue("discount"), text);
    QCOMPARE(f.server.lastRequest().formValue("discKind"), QStringLiteral("2"));
}

void FeePaymentTest::cancelInTheConfirmationDoesNothing() {
    devices::DrawerSimulator drawer;
    PaymentFixture f(drawer);
    f.scanBarcode(QStringLiteral("AB12345"));
    // The answer is queued by hand because pay() would always queue a yes.
    f.dialogs.scriptAnswer(false);
    QTest::mouseClick(f.tab().BitBtn5, Qt::LeftButton);

    QCOMPARE(f.dialogs.texts().last(), QStringLiteral("確定是[現金付款]交易嗎？"));
    QCOMPARE(f.postings(), size_t(0));
    QVERIFY(!f.log().contains(QStringLiteral("打開錢櫃")));
    QVERIFY(f.payButtonsEnabled());
    QVERIFY(f.journal().isEmpty());
    // A kick may arrive some time after the press, so looking at once would prove nothing. The
    // wait gives an unwanted one time to show up.
    QTest::qWait(300);
    QVERIFY(drawer.kicks().isEmpty());
}

void FeePaymentTest::refusedPostingOnlyStampsTheReceiptRows() {
    devices::DrawerSimulator drawer;
    PaymentFixture f(drawer);
    // Replaces the acceptance scripted by the fixture; the part after the comma is the text that
    // the clerk sees and the journal keeps.
    f.server.reply(kPayPath, "out=N,帳單已繳清");
    f.scanBarcode(QStringLiteral("AB12345"));
    f.pay(f.tab().BitBtn5);

    QCOMPARE(f.dialogs.lastText(), QStringLiteral("帳單已繳清"));
    QCOMPARE(f.form->state().gs_payID, QString());
    // The bill is still unpaid, so the clerk has to be able to pay it again, and there is no
    // payment to print or cancel.
    QVERIFY(f.payButtonsEnabled());
    QVERIFY(f.sheet().QComboBox4->isEnabled());
    QVERIFY(!f.tab().BitBtn10->isEnabled());
    QVERIFY(!f.tab().BitBtn17->isEnabled());
    // The stamp does not depend on the service's answer: the row names the cash payment even
    // though the posting was refused.
    QCOMPARE(f.receiptField(2, QStringLiteral("PayType")), QStringLiteral("繳費方式：現金"));

    const QList<JournalRecord> journal = f.journal();
    QCOMPARE(journal.size(), 1);
    QCOMPARE(journal.front().outcome, JournalOutcome::Refused);
    QCOMPARE(journal.front().outcomeText, QStringLiteral("帳單已繳清"));
}

void FeePaymentTest::secondAcceptedPostingKeepsItsId() {
    devices::DrawerSimulator drawer;
    PaymentFixture f(drawer);
    f.server.replySequence(kPayPath, {"out=Y,PAY1", "out=Y,PAY2"});
    f.scanBarcode(QStringLiteral("AB12345"));
    f.pay(f.tab().BitBtn5);
    // The first acceptance has switched the pay buttons off. Scanning again loads the bill afresh
    // and gives them back; without it the second press would do nothing.
    f.scanBarcode(QStringLiteral("AB12345"));
    f.pay(f.tab().BitBtn5);
    QCOMPARE(f.form->state().gs_payID, QStringLiteral("PAY2"));

    f.dialogs.scriptAnswer(true);
    QTest::mouseClick(f.tab().BitBtn17, Qt::LeftButton);
    // The cancel has to withdraw the later payment. An id kept from the first posting would cancel
    // PAY1, which is not the one on screen.
    QCOMPARE(f.server.lastRequest().formValue("payID"), QStringLiteral("PAY2"));
    // Two postings and one cancel; the drawer kicks are filtered out by the fixture.
    QCOMPARE(f.journal().size(), 3);
}

void FeePaymentTest::payDateIsThePickedDayAtTheTimeThePickerOpened_data() {
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("payType");
    QTest::addColumn<QDate>("picked"); // none: the clerk closes the calendar
    QTest::addColumn<QString>("payDate");
    // The day comes from the calendar and the time from the clock: 20 September picked at 11:05:00
    // gives "2018-09-20 11:05:00".
    QTest::newRow("cheque, picked")
        << "BitBtn11" << 2 << QDate(2018, 9, 20) << "2018-09-20 11:05:00";
    // An invalid date tells the test to close the calendar without a choice; the clock's own day,
    // 15 September, then stands.
    QTest::newRow("cheque, closed") << "BitBtn11" << 2 << QDate() << "2018-09-15 11:05:00";
    QTest::newRow("transfer") << "BitBtn13" << 3 << QDate(2018, 9, 3) << "2018-09-03 11:05:00";
    QTest::newRow("remittance") << "BitBtn14" << 4 << QDate(2018, 9, 4) << "2018-09-04 11:05:00";
    QTest::newRow("deposit") << "BitBtn12" << 8 << QDate(2018, 9, 8) << "2018-09-08 11:05:00";
}

void FeePaymentTest::payDateIsThePickedDayAtTheTimeThePickerOpened() {
    QFETCH(QString, buttonName);
    QFETCH(int, payType);
    QFETCH(QDate, picked);
    QFETCH(QString, payDate);
    devices::DrawerSimulator drawer;
    PaymentFixture f(drawer);
    f.scanBarcode(QStringLiteral("AB12345"));
    // Moved on after the scan, so the expected 11:05:00 cannot come from the time the bill was
    // loaded, which was 10:20:30.
    f.clock.set(QDateTime(QDate(2018, 9, 15), QTime(11, 5, 0)));

    bool calendarWasOpen = false;
    bool panelWasShown = false;
    QCalendarWidget* calendar = f.sheet().DateTimePicker1->calendarWidget();
    // The press does not return before the calendar is closed, so the clerk's choice has to be
    // scheduled beforehand and runs while pay() is still waiting. The locals captured by reference
    // are still alive then.
    QTimer::singleShot(200, calendar, [&] {
        calendarWasOpen = calendar->isVisible();
        panelWasShown = !f.sheet().Panel2->isHidden();
        if (picked.isValid()) {
            calendar->setSelectedDate(picked);
            // setSelectedDate changes the selection but does not emit clicked, so the signal of a
            // real mouse click is sent by hand.
            emit calendar->clicked(picked);
        } else {
            calendar->window()->hide();
        }
    });
    auto* button = f.tab().findChild<QPushButton*>(buttonName);
    f.pay(button);

    // Without these flags the row with the closed calendar could pass although no picker had
    // opened, because its date is the same as the clock's.
    QVERIFY(panelWasShown);
    QVERIFY(calendarWasOpen);
    QVERIFY(f.sheet().Panel2->isHidden());
    // The list was not cleared after the scan, so the confirmation is counted from the end: the
    // last text is the result and the one before it the question.
    QCOMPARE(f.dialogs.texts().at(f.dialogs.texts().size() - 2),
             QStringLiteral("確定是[%1]交易嗎？").arg(button->text()));
    const RecordedRequest posting = f.server.lastRequest();
    QCOMPARE(posting.formValue("payType"), QString::number(payType));
    QCOMPARE(posting.formValue("billpaydate"), payDate);
    const QDateTime paid = QDateTime::fromString(payDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The expected text is built with the program's own formatter, so this checks the date and not
    // the wording, which the cash test spells out.
    QCOMPARE(f.receiptField(1, QStringLiteral("RecvDate")), ReceiptRecord::recvDateText(paid));
    QTRY_COMPARE_WITH_TIMEOUT(drawer.kicks().size(), 1, 2000);
}

void FeePaymentTest::lostReplyIsAnUnknownOutcomeToCheck() {
    devices::DrawerSimulator drawer;
    PaymentFixture f(drawer);
    f.server.dropConnection(kPayPath);
    f.scanBarcode(QStringLiteral("AB12345"));
    f.pay(f.tab().BitBtn5);

    // The server has recorded the request even though its reply never came, so the payment may
    // have been booked and the counter can neither claim success nor post again.
    QCOMPARE(f.postings(), size_t(1));
    const QString shown = f.dialogs.lastText();
    QVERIFY2(shown.startsWith(QStringLiteral("連線錯誤：")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("可能已經入帳")), qPrintable(shown));
    QCOMPARE(f.form->state().gs_payID, QString());
    QVERIFY(!f.tab().BitBtn10->isEnabled());

    const QList<JournalRecord> journal = f.journal();
    QCOMPARE(journal.size(), 1);
    QCOMPARE(journal.front().outcome, JournalOutcome::Unknown);
    // Rebuilding the warning from the journal's own text shows that the dialog and the journal
    // give the same reason.
    QCOMPARE(shown,
             UnknownOutcomeWarning(JournalOperation::FeePosting, journal.front().outcomeText));
    // A second journal object reads the file from the start, as after a restart. The unknown
    // outcome has to be found there, or nobody would be reminded to check it.
    PaymentJournal reopened(PaymentJournal::pathIn(f.folder.path()), f.clock);
    QCOMPARE(reopened.outcomesToCheck().size(), 1);
}

void FeePaymentTest::approvedCardSalePostsItsPayType_data() {
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("payType");
    QTest::newRow("credit card") << "BitBtn3" << 5;
    QTest::newRow("SmartPay") << "BitBtn4" << 7;
}

// The terminal says "wait" at once and approves some time later, as with a customer at the keypad.
void FeePaymentTest::approvedCardSalePostsItsPayType() {
    QFETCH(QString, buttonName);
    QFETCH(int, payType);
    devices::DrawerSimulator drawer;
    // The terminal's answer comes after the press has returned, which is why the posting below is
    // waited for and not compared at once.
    PaymentFixture f(drawer, TerminalScript{{"0000"}, "0000", 1500, true});
    f.scanBarcode(QStringLiteral("AB12345"));
    f.dialogs.clear();
    auto* button = f.tab().findChild<QPushButton*>(buttonName);
    f.pay(button);

    QTRY_COMPARE_WITH_TIMEOUT(f.postings(), size_t(1), 10000);
    QVERIFY(f.log().contains(QStringLiteral("等待處理中...")));
    QCOMPARE(f.dialogs.texts(),
             QStringList({QStringLiteral("確定是[%1]交易嗎？").arg(button->text()), "交易成功！"}));
    QCOMPARE(f.server.lastRequest().formValue("payType"), QString::number(payType));
    // The terminal's answer is kept with the posting, so a card sale can be matched with its
    // payment later.
    QCOMPARE(f.journal().front().entry.cardResponse, QStringLiteral("0000"));
    QCOMPARE(f.journal().front().entry.payType, payType);
    QTRY_COMPARE_WITH_TIMEOUT(drawer.kicks().size(), 1, 2000);
}

void FeePaymentTest::refusedCardSalePostsNothing() {
    devices::DrawerSimulator drawer;
    PaymentFixture f(drawer, TerminalScript{{"0006"}, "0000", 0, true});
    f.scanBarcode(QStringLiteral("AB12345"));
    f.dialogs.clear();
    // No answer is queued, and the list below has no question in it. For a card sale the
    // confirmation comes after the terminal's approval, so a refusal shows just the terminal's
    // message and nothing is journalled.
    QTest::mouseClick(f.tab().BitBtn3, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs.texts(), QStringList{"使用者終止交易"}, 10000);
    QCOMPARE(f.postings(), size_t(0));
    QVERIFY(f.journal().isEmpty());
    QVERIFY(f.payButtonsEnabled());
}

void FeePaymentTest::onePressPostsOnce_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("double click") << false;
    QTest::newRow("Enter held") << true;
}

// The service refuses, so the pay button stays enabled for whatever the press sends after.
void FeePaymentTest::onePressPostsOnce() {
    QFETCH(bool, byEnter);
    devices::DrawerSimulator drawer;
    PaymentFixture f(drawer);
    f.server.reply(kPayPath, "out=N,請稍後再試");
    f.scanBarcode(QStringLiteral("AB12345"));
    // One answer for the first press and five for the repeats. Were a repeat let through, it would
    // find a yes waiting and post, so the count below would show it.
    for (int i = 0; i < 6; ++i)
        f.dialogs.scriptAnswer(true);

    QPushButton* cash = f.tab().BitBtn5;
    if (byEnter) {
        cash->setFocus();
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(cash, &first);
        for (int i = 0; i < 5; ++i) {
            // The last argument marks the event as an automatic repeat, which is what tells a held
            // key from a new press.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(cash, &repeat);
        }
    } else {
        doubleClick(cash);
    }
    QCOMPARE(f.postings(), size_t(1));
    QCOMPARE(f.journal().size(), 1);

    // A press of its own afterwards is the clerk trying again.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    // The wait above lasts longer than the platform's double-click interval, so this press counts
    // as a new one. It takes its yes from the answers still queued.
    QTest::mouseClick(cash, Qt::LeftButton);
    QCOMPARE(f.postings(), size_t(2));
}

// A terminal that missed the acknowledgement sends its approval again: one payment all the same.
void FeePaymentTest::secondReplyFrameDoesNotPostAgain() {
    devices::DrawerSimulator drawer;
    TerminalScript script{{"0000"}, "0000", 0, false};
    // The repeated approval arrives 1500 ms after the first, when the posting may already be done
    // and the sale could be mistaken for a new one.
    script.repeatReplyAfterMs = 1500;
    PaymentFixture f(drawer, script);
    f.scanBarcode(QStringLiteral("AB12345"));
    f.dialogs.clear();
    // Two answers, so a second confirmation caused by the repeated frame would be accepted and
    // lead to a second posting, which the count would reveal.
    f.dialogs.scriptAnswer(true);
    f.dialogs.scriptAnswer(true);
    QTest::mouseClick(f.tab().BitBtn3, Qt::LeftButton);

    // QStringList::contains compares whole entries, so this waits for a dialog that reads exactly
    // so, without the exclamation mark that the other tests expect in the payment's own message.
    QTRY_VERIFY_WITH_TIMEOUT(f.dialogs.texts().contains(QStringLiteral("交易成功")), 10000);
    QCOMPARE(f.postings(), size_t(1));
    QCOMPARE(f.journal().size(), 1);
}

void FeePaymentTest::cancelWithdrawsTheAcceptedPayment_data() {
    QTest::addColumn<bool>("updating");
    QTest::newRow("no update") << false;
    QTest::newRow("InUpdate.ini") << true;
}

void FeePaymentTest::cancelWithdrawsTheAcceptedPayment() {
    QFETCH(bool, updating);
    devices::DrawerSimulator drawer;
    PaymentFixture f(drawer);
    // The file stays empty, so its presence is what counts. It is made after the window has
    // started, which means the program has to look for it later than at start-up.
    if (updating) {
        QFile marker(f.folder.path() + QStringLiteral("InUpdate.ini"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
    f.scanBarcode(QStringLiteral("AB12345"));
    f.pay(f.tab().BitBtn5);
    f.dialogs.clear();
    f.dialogs.scriptAnswer(true);
    QTest::mouseClick(f.tab().BitBtn17, Qt::LeftButton);

    QCOMPARE(f.dialogs.texts(), QStringList({"確定要交易取消嗎？", "交易取消成功！"}));
    const RecordedRequest cancel = f.server.lastRequest();
    QCOMPARE(cancel.path, u'/' + kCancelPath);
    // The payment id alone names what is withdrawn; neither the amount nor the barcode is sent
    // again.
    QCOMPARE(cancel.formNames(), QStringList({"accountid", "addressid", "payID"}));
    QCOMPARE(cancel.formValue("accountid"), QStringLiteral("A001"));
    QCOMPARE(cancel.formValue("addressid"), QStringLiteral("ADDR9"));
    QCOMPARE(cancel.formValue("payID"), QStringLiteral("PAY1"));
    // Normally a withdrawn payment can no longer be printed, but with the update marker in the
    // folder the print button stays on.
    QCOMPARE(f.tab().BitBtn10->isEnabled(), updating);
    QVERIFY(!f.tab().BitBtn17->isEnabled());
    // The id stays in the state after the cancel, so code must not read a filled gs_payID as a
    // payment that still stands. The pay buttons stay off as well.
    QCOMPARE(f.form->state().gs_payID, QStringLiteral("PAY1"));
    QVERIFY(!f.tab().BitBtn5->isEnabled());

    const JournalRecord record = f.journal().last();
    QCOMPARE(record.entry.operation, JournalOperation::Cancel);
    QCOMPARE(record.entry.paymentId, QStringLiteral("PAY1"));
    QCOMPARE(record.outcome, JournalOutcome::Accepted);
}

void FeePaymentTest::refusedCancelKeepsTheButton() {
    devices::DrawerSimulator drawer;
    PaymentFixture f(drawer);
    f.server.reply(kCancelPath, "out=N,已超過可取消時間");
    f.scanBarcode(QStringLiteral("AB12345"));
    f.pay(f.tab().BitBtn5);
    f.dialogs.scriptAnswer(true);
    QTest::mouseClick(f.tab().BitBtn17, Qt::LeftButton);

    QCOMPARE(f.dialogs.lastText(), QStringLiteral("已超過可取消時間"));
    // The payment still stands after a refused cancel, so it can be printed, and the clerk can try
    // the cancel again.
    QVERIFY(f.tab().BitBtn17->isEnabled());
    QVERIFY(f.tab().BitBtn10->isEnabled());
    QCOMPARE(f.journal().last().outcome, JournalOutcome::Refused);
}

QTEST_MAIN(FeePaymentTest)
#include "FeePaymentTest.moc"
