/*
 * Exercises the fee tab's other-fee page from loading the community's items to paying for the
 * ticked ones by cash, cheque or card. Each test builds a simulated drawer and a fixture, replaces
 * server replies where it needs to, presses the form's buttons and ticks rows by position. Results
 * are read back from the form's state, the recorded dialogs, the requests the server received and
 * the payment journal. The usual order is BitBtn18, which brings the page up for the household in
 * the pickers, then the ticks, then a pay button.
 */
#include "DrawerSimulator.h"
#include "OtherFeeFixture.h"
#include "billing/HouseholdChoiceBox.h"
#include "billing/ManagementFeeSheet.h"
#include "controls/TQComboBox.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

using Fields = std::vector<std::pair<QString, QString>>;

// The comparison with the posted form is sensitive to order, so the fields stand here in the order
// they are sent. other3 holds the ticked ids joined by commas, such as "4,9", and is left out
// altogether when there are none.
Fields payFields(const QString& payType, const QString& household, const QString& items) {
    Fields fields{{"communityid", "C01"},
                  {"accountid", "A001"},
                  {"payType", payType},
                  {"addressid", household}};
    if (!items.isEmpty())
        fields.emplace_back("other3", items);
    return fields;
}

} // namespace

// In each test the drawer is declared before the fixture that is given its device path, so it is
// destroyed after it.
class OtherFeesTest : public QObject {
    Q_OBJECT

private slots:
    // Each expected row is the id, name, fee and tick flag joined by spaces, so item 7, which has
    // no fee, shows two spaces before its N. The notice is only the beginning of the dialog's
    // text; an empty one means that no dialog may appear.
    void loadsTheCommunitysItems_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("notice");
        QTest::newRow("items in order, none ticked")
            << kItems << QStringList{"4 汽車位清潔費 300 N", "7 游泳池  N", "9 磁扣工本費 1200 N"}
            << QString();
        QTest::newRow("refused") << QByteArray("out=N\n查無其他費用") << QStringList()
                                 << "查無其他費用";
        QTest::newRow("not JSON") << QByteArray("out=Y\n{not json") << QStringList()
                                  << "填其他費用：";
        // The second object has no "item", so loading stops there with a notice, yet item 4, read
        // before it, stays in the grid.
        QTest::newRow("a missing member keeps the items before it")
            << QByteArray("out=Y\n[{\"id\":\"4\",\"item\":\"清潔費\",\"fee\":\"300\"},"
                          "{\"id\":\"5\",\"fee\":\"100\"}]")
            << QStringList{"4 清潔費 300 N"} << "填其他費用：";
        // A success status with no body counts as an empty list, not as a parse failure.
        QTest::newRow("status alone") << QByteArray("out=Y\n") << QStringList() << QString();
    }
    void loadsTheCommunitysItems() {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, rows);
        QFETCH(QString, notice);
        devices::DrawerSimulator drawer;
        // The reply goes in through the constructor because the items are already loaded when it
        // returns.
        OtherFeeFixture f(drawer.devicePath(), reply);
        QCOMPARE(f.rows(), rows);
        const QStringList shown = f.dialogs.texts();
        QVERIFY2(shown.size() == (notice.isEmpty() ? 0 : 1), qPrintable(shown.join(u'|')));
        if (!notice.isEmpty())
            QVERIFY2(shown.front().startsWith(notice), qPrintable(shown.front()));
        // Loading ticks nothing and starts no recount.
        QVERIFY(!f.form->TimerOther.isActive());
        QCOMPARE(f.requestsTo(kItemsPath).front().query, "communityid=C01");
    }

    // The grid shows each fee as the receipts print amounts, and an item without one blank.
    void feesShowWithThousands() {
        devices::DrawerSimulator drawer;
        OtherFeeFixture f(drawer.devicePath());
        const QAbstractItemModel& model = *f.grid().model();
        // The column is looked up by its header, so moving columns does not break the test. If the
        // header is missing, -1 fails the check below before it is used as an index.
        int feeColumn = -1;
        for (int column = 0; column < model.columnCount(); ++column)
            if (model.headerData(column, Qt::Horizontal).toString() == QStringLiteral("金額"))
                feeColumn = column;
        QVERIFY(feeColumn >= 0);
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.index(row, feeColumn).data().toString();
        QCOMPARE(shown, (QStringList{"300", "", "1,200"}));
    }

    // Ticks left over from C01 must not be payable under C02. Item 4 is ticked and counted first,
    // so the empty results at the end show that the failed load cleared something.
    void anotherCommunitysFailedLoadLeavesNothingToPay() {
        devices::DrawerSimulator drawer;
        OtherFeeFixture f(drawer.devicePath());
        f.press("BitBtn18");
        f.tick(0);
        f.waitForRecount();
        QCOMPARE(f.ticked(), "4");
        f.server.reply(kItemsPath, "out=Y\nbroken");
        f.session.CommunityId = QStringLiteral("C02");
        // Calling FormShow again repeats the start-up load, this time for the changed community
        // and with the broken reply.
        f.form->FormShow();
        QCOMPARE(f.rows(), QStringList());
        QCOMPARE(f.ticked(), QString());
    }

    // A tick starts TimerOther, and the sum is worked out when it runs, so several quick ticks
    // lead to one recount.
    void ticksSumAfterTheLastChange() {
        devices::DrawerSimulator drawer;
        OtherFeeFixture f(drawer.devicePath());
        f.scanBarcode(QStringLiteral("A00911512"));
        QCOMPARE(f.amount(), "2600");
        // The page comes to the front showing the ticks' sum, not the management fee.
        f.press("BitBtn18");
        QCOMPARE(f.amount(), "0");
        // The spy is attached after the page has set the amount to 0, so it sees only the recount.
        // Summing at every tick would show 1200 and then 1500, two changes instead of one.
        QSignalSpy changes(f.tab().Amounts->Edit3, &QLineEdit::textChanged);
        f.tick(2);
        f.tick(0);
        f.tick(1);
        QVERIFY(f.form->TimerOther.isActive());
        f.waitForRecount();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(f.amount(), "1500");
        // The ids come in grid order, although the rows were ticked in the order 2, 0, 1.
        QCOMPARE(f.ticked(), "4,7,9");
        // Ticking a row a second time unticks it, which brings the sum from 1500 back to 0.
        for (int position : {0, 1, 2})
            f.tick(position);
        f.waitForRecount();
        QCOMPARE(f.amount(), "0");
        QCOMPARE(f.ticked(), QString());
    }

    // Rows 0 and 2 cost 300 + 1200 = 1500. Row 1 has no fee and counts as 0, but its id must still
    // be posted.
    void postsTheTickedItems_data() {
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<QString>("items");
        QTest::addColumn<int>("amount");
        QTest::newRow("two items") << QList<int>{0, 2} << "4,9" << 1500;
        QTest::newRow("one item with no fee") << QList<int>{1} << "7" << 0;
    }
    void postsTheTickedItems() {
        QFETCH(QList<int>, ticks);
        QFETCH(QString, items);
        QFETCH(int, amount);
        devices::DrawerSimulator drawer;
        OtherFeeFixture f(drawer.devicePath());
        f.press("BitBtn18");
        // Read after BitBtn18, since that press takes the household from the pickers.
        const QString household = f.form->state().gs_Addr;
        QVERIFY(!household.isEmpty());
        for (int position : ticks)
            f.tick(position);
        // No wait for the recount: the press counts the ticks itself.
        f.dialogs.scriptAnswer(true);
        f.press("BitBtn5");
        // The second press must not post the same payment again; the request count below stays at
        // 1.
        f.press("BitBtn5");
        QCOMPARE(f.requestsTo(kOtherPayPath).size(), 1u);
        QCOMPARE(f.postedFields(), payFields("1", household, items));
        QCOMPARE(f.dialogs.lastText(), "交易成功！");
        QCOMPARE(f.form->state().gs_payID, "OTHER1");
        QVERIFY(f.tab().BitBtn10->isEnabled());
        QVERIFY(!f.tab().BitBtn17->isEnabled());
        QVERIFY(!f.tab().BitBtn5->isEnabled());
        const QList<JournalRecord> posted = f.journalOf(JournalOperation::OtherFeePosting);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted[0].entry.items, items);
        QCOMPARE(posted[0].entry.amount, amount);
        QCOMPARE(posted[0].outcome, JournalOutcome::Accepted);
    }

    // On the management fee page the same button opens a calendar for the pay date first. Here the
    // panel stays hidden and the posting goes out at once with payType 2.
    void aChequeOnThisPageAsksForNoPayDate() {
        devices::DrawerSimulator drawer;
        OtherFeeFixture f(drawer.devicePath());
        f.press("BitBtn18");
        const QString household = f.form->state().gs_Addr;
        f.tick(0);
        f.dialogs.scriptAnswer(true);
        f.press("BitBtn11");
        QCOMPARE(f.postedFields(), payFields("2", household, "4"));
        QVERIFY(f.tab().TabSheet10->Panel2->isHidden());
    }

    // A refusal is a definite answer, so the pay button stays enabled for another try and the
    // journal says Refused. A dropped connection leaves open whether the server booked the
    // payment, so the clerk is warned and the journal says Unknown.
    void refusedAndLostPostings() {
        devices::DrawerSimulator drawer;
        OtherFeeFixture f(drawer.devicePath());
        f.server.reply(kOtherPayPath, "out=N,此住戶已繳過");
        f.press("BitBtn18");
        f.tick(0);
        f.dialogs.scriptAnswer(true);
        f.press("BitBtn5");
        QCOMPARE(f.dialogs.lastText(), "此住戶已繳過");
        QVERIFY(!f.tab().BitBtn10->isEnabled());
        QVERIFY(f.tab().BitBtn5->isEnabled());

        // Nothing is ticked again before this second try: the refusal kept the tick, as the "4" in
        // the second record shows.
        f.server.dropConnection(kOtherPayPath);
        f.dialogs.scriptAnswer(true);
        f.press("BitBtn5");
        QVERIFY(f.dialogs.lastText().contains("可能已經入帳"));
        const QList<JournalRecord> posted = f.journalOf(JournalOperation::OtherFeePosting);
        QCOMPARE(posted.size(), 2);
        QCOMPARE(posted[0].outcome, JournalOutcome::Refused);
        QCOMPARE(posted[1].outcome, JournalOutcome::Unknown);
        QCOMPARE(posted[1].entry.items, "4");
    }

    // Both cases leave the household taken by BitBtn18 unfit to pay for: in one the pickers were
    // empty at the press, in the other they changed after it.
    void noPostingForAHouseholdNotOnScreen_data() {
        QTest::addColumn<bool>("clearPickersFirst");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no household chosen") << true << "沒有選擇住戶";
        QTest::newRow("pickers changed after the button") << false << "住戶已經改變";
    }
    void noPostingForAHouseholdNotOnScreen() {
        QFETCH(bool, clearPickersFirst);
        QFETCH(QString, notice);
        devices::DrawerSimulator drawer;
        OtherFeeFixture f(drawer.devicePath());
        HouseholdChoiceBox& pickers = *f.tab().GroupBox4;
        if (clearPickersFirst) {
            pickers.QComboBox6->clear();
            pickers.QComboBox5->clear();
        }
        f.press("BitBtn18");
        // Another household picked without pressing the button again.
        if (!clearPickersFirst)
            pickers.RadioButton2->setChecked(true);
        // An item is ticked in both cases, so the refusal cannot come from having nothing to pay.
        f.tick(0);
        // No card is charged for it...
        f.press("BitBtn3");
        QVERIFY2(f.dialogs.lastText().contains(notice), qPrintable(f.dialogs.lastText()));
        // Gives a sale sent by mistake time to reach the terminal before its absence is checked.
        QTest::qWait(200);
        QVERIFY(f.amountsSentToTerminal().isEmpty());
        // ...and no cash payment is posted.
        f.dialogs.scriptAnswer(true);
        f.press("BitBtn5");
        QVERIFY2(f.dialogs.lastText().contains(notice), qPrintable(f.dialogs.lastText()));
        QVERIFY(f.requestsTo(kOtherPayPath).empty());
        QVERIFY(f.journalOf(JournalOperation::OtherFeePosting).isEmpty());
    }

    // The card press has to count the ticks itself, as the cash press does, or the terminal would
    // be sent the old sum of 0.
    void aCardPaysTheTicksOfThePress() {
        devices::DrawerSimulator drawer;
        OtherFeeFixture f(drawer.devicePath());
        f.press("BitBtn18");
        const QString household = f.form->state().gs_Addr;
        f.tick(0);
        // The card press comes before the recount would have run.
        f.press("BitBtn3");
        // The terminal receives the amount as twelve digits padded with zeros, so 300 becomes
        // 000000000300.
        QTRY_COMPARE(f.amountsSentToTerminal(), QByteArrayList{"000000000300"});
        f.dialogs.scriptAnswer(true);
        // No button is pressed after the sale is sent: the approval itself leads to the posting,
        // hence the longer limit.
        QTRY_COMPARE_WITH_TIMEOUT(f.requestsTo(kOtherPayPath).size(), 1u, 10000);
        QCOMPARE(f.postedFields(), payFields("5", household, "4"));
        const QList<JournalRecord> posted = f.journalOf(JournalOperation::OtherFeePosting);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted[0].entry.cardResponse, "0000");
        QCOMPARE(posted[0].entry.amount, 300);
    }

    // The sale goes out for item 4 at 300, and the tick on row 2 then raises the sum to 1500
    // before the approval arrives. Posting either amount would no longer match both the charge and
    // the screen, so the charge is journalled as unposted.
    void anApprovalAfterTheTicksChangedIsNotPosted() {
        devices::DrawerSimulator drawer;
        OtherFeeFixture f(drawer.devicePath());
        f.press("BitBtn18");
        f.tick(0);
        f.press("BitBtn3");
        f.tick(2);
        QTRY_COMPARE_WITH_TIMEOUT(f.journalOf(JournalOperation::UnpostedCardCharge).size(), 1,
                                  10000);
        // The record keeps what the card was charged for, not the ticks as they stand now.
        const JournalRecord charge = f.journalOf(JournalOperation::UnpostedCardCharge).front();
        QCOMPARE(charge.entry.items, "4");
        QCOMPARE(charge.entry.amount, 300);
        QVERIFY(f.requestsTo(kOtherPayPath).empty());
        QVERIFY(f.dialogs.lastText().contains("收費項目或金額已經改變"));
    }
};

QTEST_MAIN(OtherFeesTest)
#include "OtherFeesTest.moc"
