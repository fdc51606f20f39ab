#include "DrawerSimulator.h"
#include "OtherFeeFixture.h"
#include "SignInWatch.h"
#include "billing/BarcodeEntry.h"
#include "billing/HouseholdChoiceBox.h"
#include "billing/ManagementFeeSheet.h"
#include "controls/TQComboBox.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kFeePayPath = QStringLiteral("pc_managefeepay4_pay.php");
const QString kPrintNumberPath = QStringLiteral("app_PrintNo.php");
const QString kBarcodeOfA = QStringLiteral("A00911512");
const QString kQuestionOfAnEarlierPayment = QStringLiteral("有一筆繳費結果不明");

// The counter with the drawer on a simulated one, the other fees loaded and every sale approved
// by the terminal after 1.5 seconds; a bill query by barcode finds household ADDR9 with 2600 due,
// "其他費用" takes the household in the pickers.
struct EdgeFixture : OtherFeeFixture {
    devices::DrawerSimulator& drawer;

    explicit EdgeFixture(devices::DrawerSimulator& drawerDevice)
        : OtherFeeFixture(drawerDevice.devicePath())
        , drawer(drawerDevice) {
        server.reply(kFeePayPath, "out=Y,PAY1");
        server.reply(kPrintNumberPath, "out=Y,0001");
    }

    QPushButton* button(const char* name) const { return form->findChild<QPushButton*>(name); }
    // A click on the button, OK to its confirmation if one comes.
    void pay(const char* name) {
        dialogs.scriptAnswer(true);
        press(name);
    }

    // The kicks the drawer received, once what was sent has arrived.
    int kicks() const {
        QTest::qWait(200);
        return int(drawer.kicks().size());
    }
    int postings() const {
        return int(requestsTo(kFeePayPath).size() + requestsTo(kOtherPayPath).size());
    }
    int salesSent() const { return int(amountsSentToTerminal().size()); }
    int questionsAboutAnEarlierPayment() const {
        int asked = 0;
        for (const RecordingDialogs::Shown& shown : dialogs.shown())
            asked += shown.kind == RecordingDialogs::Kind::YesNoDefaultNo &&
                     shown.text.contains(kQuestionOfAnEarlierPayment);
        return asked;
    }

    // Signs out with the window's button and in again as the same clerk to the same community;
    // returns once the start-up after it has run.
    void signOutAndIn() {
        server.reply(QStringLiteral("app_login4.php"),
                     "out=Y,A001,,林美華,CO1,安和保全,1,C01,翠湖天地,,0");
        const size_t itemLoads = requestsTo(kItemsPath).size();
        whenSignInOpens(*form, [](TLoginForm& signIn) {
            signIn.Edit3->setText(QStringLiteral("12345678"));
            signIn.Edit1->setText(QStringLiteral("clerk"));
            signIn.Edit2->setText(QStringLiteral("abcd"));
            signIn.Button1Click();
        });
        press("BitBtn9");
        QTRY_VERIFY(form->isVisible() && requestsTo(kItemsPath).size() > itemLoads);
    }

    // A posting of an earlier run whose reply was lost, as the journal keeps it.
    int64_t earlierLostPosting(JournalOperation operation, int payType, const QString& household,
                               const QString& community = QStringLiteral("C01")) {
        PaymentJournal journal(PaymentJournal::pathIn(folder.path()), clock);
        JournalEntry entry;
        entry.operation = operation;
        entry.clerk = QStringLiteral("A001");
        entry.community = community;
        entry.household = household;
        entry.amount = 2600;
        entry.payType = payType;
        const int64_t id = journal.begin(entry);
        journal.unknown(id, QStringLiteral("連線錯誤：Empty reply from server"));
        return id;
    }
    QList<JournalRecord> marksAbout(int64_t id) const {
        QList<JournalRecord> marks = journalOf(JournalOperation::Mark);
        marks.removeIf([id](const JournalRecord& mark) { return mark.entry.about != id; });
        return marks;
    }
};

} // namespace

class PaymentEdgesTest : public QObject {
    Q_OBJECT

private slots:
    // A cash posting whose reply is lost may stand posted: the pay buttons stay off, saying why,
    // until a fresh query of the bill shows whether the months are still due.
    void lostCashPostingWaitsForAFreshQuery() {
        devices::DrawerSimulator drawer;
        EdgeFixture f(drawer);
        f.server.dropConnection(kFeePayPath);
        f.scanBarcode(kBarcodeOfA);
        f.pay("BitBtn5");
        QVERIFY2(f.dialogs.lastText().contains("結果不明"), qPrintable(f.dialogs.lastText()));
        for (const char* name : {"BitBtn3", "BitBtn4", "BitBtn5", "BitBtn11", "BitBtn14"}) {
            QVERIFY(!f.button(name)->isEnabled());
            QVERIFY(f.button(name)->toolTip().contains("結果不明"));
        }
        f.pay("BitBtn5");
        QCOMPARE(f.postings(), 1);
        QCOMPARE(f.kicks(), 1);

        f.server.reply(kFeePayPath, "out=Y,PAY2");
        f.scanBarcode(kBarcodeOfA);
        QVERIFY(f.button("BitBtn5")->isEnabled());
        QVERIFY(f.button("BitBtn5")->toolTip().isEmpty());
        f.pay("BitBtn5");
        QCOMPARE(f.dialogs.lastText(), "交易成功！");
        QCOMPARE(f.postings(), 2);
        QCOMPARE(f.kicks(), 2);
        QCOMPARE(f.questionsAboutAnEarlierPayment(), 0);
        const QList<JournalRecord> postings = f.journalOf(JournalOperation::FeePosting);
        QCOMPARE(postings.size(), 2);
        QCOMPARE(postings[0].outcome, JournalOutcome::Unknown);
        QCOMPARE(postings[1].outcome, JournalOutcome::Accepted);
    }

    // A lost card payment or other-fee payment leaves nothing in a bill that tells: until the
    // clerk says it was not posted, nothing more of that kind is taken for the household.
    void lostPostingSettledOnlyByTheClerk_data() {
        QTest::addColumn<bool>("otherFees");
        QTest::addColumn<int>("earlierPayType");
        QTest::addColumn<QString>("earlierCommunity");
        QTest::addColumn<QByteArray>("press");
        QTest::addColumn<bool>("clerkSaysNotPosted");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("postings");
        QTest::addColumn<int>("sales");
        QTest::addColumn<int>("kicks");

        QTest::newRow("card fee posting, cash, the clerk says No")
            << false << 5 << "C01" << QByteArray("BitBtn5") << false << 1 << 0 << 0 << 0;
        QTest::newRow("card fee posting, cash, the clerk settles it")
            << false << 5 << "C01" << QByteArray("BitBtn5") << true << 1 << 1 << 0 << 1;
        QTest::newRow("SmartPay fee posting, a new card sale, the clerk says No")
            << false << 7 << "C01" << QByteArray("BitBtn3") << false << 1 << 0 << 0 << 0;
        QTest::newRow("other-fee posting, cash, the clerk says No")
            << true << 1 << "C01" << QByteArray("BitBtn5") << false << 1 << 0 << 0 << 0;
        QTest::newRow("other-fee posting, cash, the clerk settles it")
            << true << 1 << "C01" << QByteArray("BitBtn5") << true << 1 << 1 << 0 << 1;
        QTest::newRow("other-fee posting, a card sale, the clerk says No")
            << true << 1 << "C01" << QByteArray("BitBtn3") << false << 1 << 0 << 0 << 0;
        QTest::newRow("cash fee posting: the fresh query settled it")
            << false << 1 << "C01" << QByteArray("BitBtn5") << false << 0 << 1 << 0 << 1;
        QTest::newRow("another community's household of the same id")
            << true << 1 << "C02" << QByteArray("BitBtn5") << false << 0 << 1 << 0 << 1;
    }
    void lostPostingSettledOnlyByTheClerk() {
        QFETCH(bool, otherFees);
        QFETCH(int, earlierPayType);
        QFETCH(QString, earlierCommunity);
        QFETCH(QByteArray, press);
        QFETCH(bool, clerkSaysNotPosted);
        QFETCH(int, questions);
        QFETCH(int, postings);
        QFETCH(int, sales);
        QFETCH(int, kicks);

        devices::DrawerSimulator drawer;
        EdgeFixture f(drawer);
        if (otherFees) {
            f.press("BitBtn18");
            f.tick(0);
        } else {
            f.scanBarcode(kBarcodeOfA);
        }
        // Written by an earlier run: the journal holds it across a sign-out and a restart.
        const int64_t earlier = f.earlierLostPosting(
            otherFees ? JournalOperation::OtherFeePosting : JournalOperation::FeePosting,
            earlierPayType, f.form->state().gs_Addr, earlierCommunity);
        if (questions > 0)
            f.dialogs.scriptAnswer(clerkSaysNotPosted);
        f.pay(press.constData());
        QTest::qWait(300);

        QCOMPARE(f.questionsAboutAnEarlierPayment(), questions);
        QCOMPARE(f.postings(), postings);
        QCOMPARE(f.salesSent(), sales);
        QCOMPARE(f.kicks(), kicks);
        const QList<JournalRecord> marks = f.marksAbout(earlier);
        QCOMPARE(marks.size(), clerkSaysNotPosted ? 1 : 0);
        if (clerkSaysNotPosted) {
            QCOMPARE(marks[0].outcome, JournalOutcome::Refused);
            QCOMPARE(marks[0].entry.clerk, "A001");
            QVERIFY(f.dialogs.texts().join(u'\n').contains("2,600元"));
        }
    }

    // The same in one run: an other-fee posting whose reply is lost, then the same ticks again.
    void lostOtherFeePostingAsksBeforeTheNextOne() {
        devices::DrawerSimulator drawer;
        EdgeFixture f(drawer);
        f.server.dropConnection(kOtherPayPath);
        f.press("BitBtn18");
        f.tick(0);
        f.pay("BitBtn5");
        QVERIFY(!f.button("BitBtn5")->isEnabled());

        f.server.reply(kOtherPayPath, "out=Y,OTHER2,A棟3樓,中正路1號,王大明,陳小姐,");
        f.press("BitBtn18");
        f.dialogs.scriptAnswer(false); // No: it has not been checked yet
        f.pay("BitBtn5");
        QCOMPARE(f.questionsAboutAnEarlierPayment(), 1);
        QCOMPARE(f.postings(), 1);
        QCOMPARE(f.kicks(), 1);
    }

    // A sign-out ends the payment in progress: the next sign-in starts as the first did.
    void signOutEndsThePaymentInProgress_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("postings");        // before the sign-out
        QTest::addColumn<int>("unpostedCharges"); // a sale approved after it
        QTest::newRow("other fees ticked") << QStringList{"BitBtn18", "tick"} << 0 << 0;
        QTest::newRow("a payment posted") << QStringList{"scan", "pay BitBtn5"} << 1 << 0;
        QTest::newRow("a card sale waiting") << QStringList{"scan", "BitBtn3"} << 0 << 1;
        QTest::newRow("a cheque waiting for its pay date")
            << QStringList{"scan", "cheque, signing out meanwhile"} << 0 << 0;
    }
    void signOutEndsThePaymentInProgress() {
        QFETCH(QStringList, before);
        QFETCH(int, postings);
        QFETCH(int, unpostedCharges);
        devices::DrawerSimulator drawer;
        EdgeFixture f(drawer);
        for (const QString& step : before) {
            if (step == "scan")
                f.scanBarcode(kBarcodeOfA);
            else if (step == "tick")
                f.tick(0);
            else if (step.startsWith("pay "))
                f.pay(qPrintable(step.mid(4)));
            else if (step == "cheque, signing out meanwhile") {
                QTimer::singleShot(300, f.form.get(), [&f] { f.signOutAndIn(); });
                f.pay("BitBtn11");
            } else
                f.press(qPrintable(step));
        }
        f.signOutAndIn();
        // An approval of the sale sent before arrives under the new sign-in.
        if (unpostedCharges > 0)
            QTRY_COMPARE_WITH_TIMEOUT(f.terminal.device().ackPairsReceived(), 1, 10000);
        QTest::qWait(300);

        FeeTab& tab = f.tab();
        for (QPushButton* button : tab.payButtons())
            QVERIFY(!button->isEnabled());
        QVERIFY(!tab.BitBtn10->isEnabled());
        QVERIFY(!tab.BitBtn17->isEnabled());
        QCOMPARE(tab.TabSheet10->QComboBox4->count(), 0);
        QVERIFY(tab.Memo2->toPlainText().isEmpty());
        QCOMPARE(f.amount(), QString());
        QCOMPARE(tab.PageControl3->currentWidget(), tab.TabSheet10);
        const MainState& state = f.form->state();
        QVERIFY(state.gs_Addr.isEmpty() && state.gs_payID.isEmpty() && state.gs_Other3.isEmpty());
        QVERIFY(!state.payable);

        // Nothing the clerk does with the old screen posts or prints anything.
        f.pay("BitBtn5");
        f.press("BitBtn10");
        QCOMPARE(f.postings(), postings);
        QVERIFY(f.requestsTo(kPrintNumberPath).empty());
        QCOMPARE(f.journalOf(JournalOperation::UnpostedCardCharge).size(), unpostedCharges);
    }

    // "列印收據" enabled with no payment behind it, as the update marker leaves it at start.
    void printWithNoPaymentSaysSo_data() {
        QTest::addColumn<bool>("otherFeePage");
        QTest::newRow("management fee") << false;
        QTest::newRow("other fees") << true;
    }
    void printWithNoPaymentSaysSo() {
        QFETCH(bool, otherFeePage);
        devices::DrawerSimulator drawer;
        EdgeFixture f(drawer);
        if (otherFeePage)
            f.press("BitBtn18");
        f.tab().BitBtn10->setEnabled(true);
        f.press("BitBtn10");
        QCOMPARE(f.dialogs.lastText(), "沒有已入帳的繳費，無法列印收據。");
        QVERIFY(f.requestsTo(kPrintNumberPath).empty());
    }

    // Every check that can refuse a payment comes before the confirmation, the drawer and the
    // terminal: nothing due sends nothing.
    void nothingDueSendsNothing_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("press");
        QTest::addColumn<QString>("told");
        QTest::newRow("other fees, nothing ticked, cash")
            << QStringList{"BitBtn18"} << QByteArray("BitBtn5") << "請勾選要繳的其他費用項目。";
        QTest::newRow("other fees, nothing ticked, card")
            << QStringList{"BitBtn18"} << QByteArray("BitBtn3") << "請勾選要繳的其他費用項目。";
        QTest::newRow("other fees, no household, cash")
            << QStringList{"no household", "BitBtn18", "tick 0"} << QByteArray("BitBtn5")
            << "沒有選擇住戶";
        QTest::newRow("other fees of 0, card")
            << QStringList{"BitBtn18", "tick 1"} << QByteArray("BitBtn3")
            << "應繳金額為0元，不必刷卡。";
        QTest::newRow("a bill covered by its coupon, card")
            << QStringList{"scan", "coupon 2600"} << QByteArray("BitBtn4")
            << "應繳金額為0元，不必刷卡。";
        QTest::newRow("a coupon larger than the bill, cash")
            << QStringList{"scan", "coupon 3000"} << QByteArray("BitBtn5") << "應繳金額不可小於0元";
        QTest::newRow("a coupon larger than the bill, card")
            << QStringList{"scan", "coupon 3000"} << QByteArray("BitBtn3") << "應繳金額不可小於0元";
    }
    void nothingDueSendsNothing() {
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, press);
        QFETCH(QString, told);
        devices::DrawerSimulator drawer;
        EdgeFixture f(drawer);
        for (const QString& step : steps) {
            if (step == "scan") {
                f.scanBarcode(kBarcodeOfA);
            } else if (step == "no household") {
                f.tab().GroupBox4->QComboBox6->clear();
                f.tab().GroupBox4->QComboBox5->clear();
            } else if (step.startsWith("tick ")) {
                f.tick(step.mid(5).toInt());
            } else if (step.startsWith("coupon ")) {
                f.tab().TabSheet10->Edit11->setText(step.mid(7));
            } else {
                f.press(qPrintable(step));
            }
        }
        const size_t shownBefore = f.dialogs.shown().size();
        f.pay(press.constData());
        QTest::qWait(300);
        QVERIFY2(f.dialogs.lastText().contains(told), qPrintable(f.dialogs.lastText()));
        // Told at once: no confirmation was asked first.
        QCOMPARE(f.dialogs.shown().size(), shownBefore + 1);
        QCOMPARE(f.kicks(), 0);
        QCOMPARE(f.salesSent(), 0);
        QCOMPARE(f.postings(), 0);
        QVERIFY(f.journal().isEmpty());
    }

    // A bill whose discounts cover it posts nothing unasked: its confirmation says so.
    void zeroBillPostsAfterAConfirmationNamingIt() {
        devices::DrawerSimulator drawer;
        EdgeFixture f(drawer);
        f.scanBarcode(kBarcodeOfA);
        f.tab().TabSheet10->Edit11->setText(QStringLiteral("2600"));
        QCOMPARE(f.amount(), "0");
        f.dialogs.scriptAnswer(false);
        f.press("BitBtn5");
        QVERIFY(f.dialogs.lastText().contains("繳費月數：2個月，應繳金額：0元。"));
        QCOMPARE(f.postings(), 0);
        QCOMPARE(f.kicks(), 0);

        f.pay("BitBtn5");
        QCOMPARE(f.dialogs.lastText(), "交易成功！");
        const RecordedRequest posting = f.requestsTo(kFeePayPath).front();
        QCOMPARE(posting.formValue("monthno"), "2");
        QCOMPARE(posting.formValue("discFavor"), "2600");
        QCOMPARE(f.journalOf(JournalOperation::FeePosting).front().entry.amount, 0);
    }

    // While the pay date's calendar is open nothing can change what is about to be posted.
    void theCalendarLocksTheChoices() {
        devices::DrawerSimulator drawer;
        EdgeFixture f(drawer);
        f.scanBarcode(kBarcodeOfA);
        ManagementFeeSheet& sheet = *f.tab().TabSheet10;
        QCalendarWidget* calendar = sheet.DateTimePicker1->calendarWidget();
        bool lockedWhileOpen = false;
        QTimer::singleShot(300, calendar, [&] {
            lockedWhileOpen = calendar->isVisible() && !f.tab().GroupBox4->isEnabled() &&
                              !f.tab().BarcodeBox->isEnabled() && !sheet.QComboBox4->isEnabled();
            calendar->window()->hide();
        });
        f.pay("BitBtn11");
        QVERIFY(lockedWhileOpen);
        QVERIFY(f.tab().GroupBox4->isEnabled());
        QVERIFY(f.tab().BarcodeBox->isEnabled());
        QCOMPARE(f.postings(), 1);
        QCOMPARE(f.requestsTo(kFeePayPath).front().formValue("payType"), "2");
    }
};

QTEST_MAIN(PaymentEdgesTest)
#include "PaymentEdgesTest.moc"
