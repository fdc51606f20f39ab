#include "CounterFixture.h"
#include "DrawerSimulator.h"
#include "billing/AmountBox.h"
#include "billing/ManagementFeeSheet.h"
#include "controls/TQComboBox.h"
#include "controls/TQEdit.h"

#include <QPushButton>
#include <QTest>

using devices::TerminalRequest;
using devices::TerminalScript;

namespace {

const QString kBillPath = QStringLiteral("pc_managefeepay4_getData.php");
const QString kMonthPath = QStringLiteral("app_getMonDisc.php");
const QString kPayPath = QStringLiteral("pc_managefeepay4_pay.php");

// Household A (ADDR9, 2 months of 1300 = 2600 proposed) and household B (ADDR7, 1000 + 100 a
// month, so 2200 for the same 2 months). The bills start in 2018, long before the test clock's
// day, so the overdue rule takes every month factor away: 3 months of A are 3900.
QByteArray billOfA() {
    return replyBody(testBillFields());
}

QByteArray billOfB() {
    QStringList fields = testBillFields();
    fields[14] = QStringLiteral("1000");
    fields[24] = QStringLiteral("ADDR7");
    return replyBody(fields);
}

// A scripted counter: the service's replies in turn, the terminal answering each sale after
// 1.5 seconds, the clerk's steps as words.
struct MoneyFixture : CounterFixture {
    explicit MoneyFixture(devices::DrawerSimulator& drawer, const QByteArray& saleCode)
        : CounterFixture(drawer.devicePath(), TerminalScript{{saleCode}, "0000", 1500, true}) {
        server.reply(kPayPath, "out=Y,PAY1");
        form->FormShow();
    }

    ManagementFeeSheet& sheet() const { return *tab().TabSheet10; }

    void run(const QString& step) {
        const QString verb = step.section(u' ', 0, 0);
        const QString what = step.section(u' ', 1);
        if (verb == "scan")
            scanBarcode(what == "B" ? QStringLiteral("B00711512") : QStringLiteral("A00911512"));
        else if (verb == "answer")
            dialogs.scriptAnswer(what == "yes");
        else if (verb == "press")
            QTest::mouseClick(tab().findChild<QPushButton*>(what), Qt::LeftButton);
        else if (verb == "months") // the clerk's keys on the month list: "down" or "up"
            QTest::keyClick(sheet().QComboBox4, what == "down" ? Qt::Key_Down : Qt::Key_Up);
        else if (verb == "replies") // waits until the terminal's replies were handled
            QTRY_COMPARE_WITH_TIMEOUT(terminal.device().ackPairsReceived(), what.toInt(), 10000);
        else
            QFAIL(qPrintable("unknown step " + step));
    }

    int salesSent() const {
        int sales = 0;
        for (const TerminalRequest& request : terminal.device().requests())
            sales += request.kind == TerminalRequest::Kind::Sale;
        return sales;
    }

    QList<JournalRecord> journalOf(JournalOperation operation) const {
        QList<JournalRecord> found;
        for (const JournalRecord& record : journal())
            if (record.entry.operation == operation)
                found << record;
        return found;
    }

    int warningsShown(const QString& part) const {
        int shown = 0;
        for (const QString& text : dialogs.texts())
            shown += text.contains(part);
        return shown;
    }
};

} // namespace

class MoneyPathsTest : public QObject {
    Q_OBJECT

private slots:
    void postsOnlyTheBillOnScreenOncePerCharge_data();
    void postsOnlyTheBillOnScreenOncePerCharge();
    void monthsPostedAreTheMonthsShown();
    void approvedSaleTheServiceDoesNotPostIsAnUnpostedCharge_data();
    void approvedSaleTheServiceDoesNotPostIsAnUnpostedCharge();
};

void MoneyPathsTest::postsOnlyTheBillOnScreenOncePerCharge_data() {
    QTest::addColumn<std::vector<QByteArray>>("bills");  // the bill query's replies in turn
    QTest::addColumn<std::vector<QByteArray>>("months"); // the month discount's replies in turn
    QTest::addColumn<QByteArray>("saleCode");            // the terminal's answer to every sale
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("sales");            // sale frames the terminal received
    QTest::addColumn<QString>("posted");       // "household months amount" of the one posting
    QTest::addColumn<int>("unpostedCharges");  // journal rows of approved charges not posted
    QTest::addColumn<int>("abandonQuestions"); // the question a second card press asks

    const std::vector<QByteArray> aThenRefusal{billOfA(), "out=N,此帳單已繳費"};
    const std::vector<QByteArray> aThenB{billOfA(), billOfB()};
    const std::vector<QByteArray> monthOk{"out=Y,0"};
    QTest::newRow("query B refused: nothing of A or B can be paid")
        << aThenRefusal << monthOk << QByteArray("0000")
        << QStringList{"scan A", "scan B", "answer yes", "press BitBtn5", "press BitBtn3"} << 0
        << QString() << 0 << 0;
    QTest::newRow("query B unreadable: the same")
        << std::vector<QByteArray>{billOfA(), "out=Y\nonly a few\nfields"} << monthOk
        << QByteArray("0000") << QStringList{"scan A", "scan B", "answer yes", "press BitBtn5"} << 0
        << QString() << 0 << 0;
    QTest::newRow("month discount refused after the buttons were enabled")
        << aThenB << std::vector<QByteArray>{"out=N,查無折扣"} << QByteArray("0000")
        << QStringList{"scan A", "months down", "answer yes", "press BitBtn5"} << 0 << QString()
        << 0 << 0;
    QTest::newRow("month discount unreadable after the buttons were enabled")
        << aThenB << std::vector<QByteArray>{"out=Y,not a number"} << QByteArray("0000")
        << QStringList{"scan A", "months down", "answer yes", "press BitBtn5"} << 0 << QString()
        << 0 << 0;
    QTest::newRow("a failed month choice, then a good one: the months chosen last")
        << aThenB << std::vector<QByteArray>{"out=N,查無折扣", "out=Y,0"} << QByteArray("0000")
        << QStringList{"scan A",      "months down", "months up",
                       "months down", "answer yes",  "press BitBtn5"}
        << 0 << "ADDR9 3 3900" << 0 << 0;
    QTest::newRow("approval for the sale on screen")
        << aThenB << monthOk << QByteArray("0000")
        << QStringList{"scan A", "answer yes", "press BitBtn3", "replies 1"} << 1 << "ADDR9 2 2600"
        << 0 << 0;
    QTest::newRow("two card presses: one sale, one question")
        << aThenB << monthOk << QByteArray("0000")
        << QStringList{"scan A",        "press BitBtn3", "answer no",
                       "press BitBtn4", "answer yes",    "replies 1"}
        << 1 << "ADDR9 2 2600" << 0 << 1;
    QTest::newRow("approval after switching household")
        << aThenB << monthOk << QByteArray("0000")
        << QStringList{"scan A", "press BitBtn3", "scan B", "answer yes", "replies 1"} << 1
        << QString() << 1 << 0;
    QTest::newRow("approval after changing months")
        << aThenB << monthOk << QByteArray("0000")
        << QStringList{"scan A", "press BitBtn4", "months down", "answer yes", "replies 1"} << 1
        << QString() << 1 << 0;
    QTest::newRow("approval after the bill was paid in cash meanwhile")
        << aThenB << monthOk << QByteArray("0000")
        << QStringList{"scan A",        "press BitBtn3", "answer yes",
                       "press BitBtn5", "answer yes",    "replies 1"}
        << 1 << "ADDR9 2 2600" << 1 << 0;
    QTest::newRow("waiting abandoned, then a late approval")
        << aThenB << monthOk << QByteArray("0000")
        << QStringList{"scan A",        "press BitBtn3", "answer yes",
                       "press BitBtn3", "answer yes",    "replies 1"}
        << 1 << QString() << 1 << 1;
    QTest::newRow("approval whose confirmation the clerk cancels")
        << aThenB << monthOk << QByteArray("0000")
        << QStringList{"scan A", "answer no", "press BitBtn3", "replies 1"} << 1 << QString() << 1
        << 0;
    QTest::newRow("refused sale: nothing charged, nothing to check")
        << aThenB << monthOk << QByteArray("0006")
        << QStringList{"scan A", "press BitBtn3", "scan B", "replies 1"} << 1 << QString() << 0
        << 0;
}

// Through the window's own buttons and keys, against the scripted service and the simulated
// terminal: whatever happens between a sale and its approval, the posting carries exactly the
// bill on screen, at most once, and a charge that is not posted is told and kept to check.
void MoneyPathsTest::postsOnlyTheBillOnScreenOncePerCharge() {
    QFETCH(std::vector<QByteArray>, bills);
    QFETCH(std::vector<QByteArray>, months);
    QFETCH(QByteArray, saleCode);
    QFETCH(QStringList, steps);
    QFETCH(int, sales);
    QFETCH(QString, posted);
    QFETCH(int, unpostedCharges);
    QFETCH(int, abandonQuestions);

    devices::DrawerSimulator drawer;
    MoneyFixture f(drawer, saleCode);
    f.server.replySequence(kBillPath, bills);
    f.server.replySequence(kMonthPath, months);
    for (const QString& step : steps) {
        f.run(step);
        if (QTest::currentTestFailed())
            return;
    }
    QTest::qWait(300); // anything still queued on the window thread

    QCOMPARE(f.salesSent(), sales);
    const std::vector<RecordedRequest> postings = f.requestsTo(kPayPath);
    const QList<JournalRecord> journalled = f.journalOf(JournalOperation::FeePosting);
    QCOMPARE(int(postings.size()), posted.isEmpty() ? 0 : 1);
    QCOMPARE(journalled.size(), int(postings.size()));
    if (!posted.isEmpty()) {
        const RecordedRequest& posting = postings.front();
        QCOMPARE(posting.formValue("addressid") + u' ' + posting.formValue("monthno") + u' ' +
                     QString::number(journalled.front().entry.amount),
                 posted);
    }

    const QList<JournalRecord> unposted = f.journalOf(JournalOperation::UnpostedCardCharge);
    QCOMPARE(unposted.size(), unpostedCharges);
    QCOMPARE(f.warningsShown(QStringLiteral("刷卡機已核准")), unpostedCharges);
    for (const JournalRecord& charge : unposted) {
        QCOMPARE(charge.outcome, JournalOutcome::Unknown);
        QCOMPARE(charge.entry.household, QStringLiteral("ADDR9"));
        QCOMPARE(charge.entry.amount, int64_t(2600));
        QCOMPARE(charge.entry.barcode, QStringLiteral("A00911512"));
        QVERIFY(f.dialogs.texts().join(u'\n').contains(QStringLiteral("金額：2,600元")));
    }
    QCOMPARE(f.warningsShown(QStringLiteral("刷卡機還在處理上一筆刷卡交易")), abandonQuestions);
}

// The month list is a pick list: keys pick entries, and every pick recomputes the amount, so the
// months posted are those on screen and the amount is theirs.
void MoneyPathsTest::monthsPostedAreTheMonthsShown() {
    devices::DrawerSimulator drawer;
    MoneyFixture f(drawer, "0000");
    f.server.reply(kMonthPath, "out=Y,0");
    f.scanBarcode(QStringLiteral("A00911512"));
    TQComboBox& list = *f.sheet().QComboBox4;
    QVERIFY(!list.isEditable());

    list.setFocus();
    QTest::keyClicks(&list, QStringLiteral("12"));
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClicks(&list, QStringLiteral("x"));
    QCOMPARE(list.currentIndex(), 2);
    QCOMPARE(f.form->state().gi_Mqty, 3);
    QCOMPARE(f.tab().Amounts->Edit3->text(), QStringLiteral("3900"));

    f.dialogs.scriptAnswer(true);
    QTest::mouseClick(f.tab().BitBtn5, Qt::LeftButton);
    QCOMPARE(f.server.lastRequest().formValue("monthno"), QString::number(list.currentIndex() + 1));
    QCOMPARE(f.journal().back().entry.amount, int64_t(3900));
}

void MoneyPathsTest::approvedSaleTheServiceDoesNotPostIsAnUnpostedCharge_data() {
    QTest::addColumn<bool>("replyLost");
    QTest::addColumn<JournalOutcome>("postingOutcome");
    QTest::addColumn<int>("unpostedCharges");

    QTest::newRow("refused: the charge is left to settle") << false << JournalOutcome::Refused << 1;
    QTest::newRow("reply lost: it may stand posted, to check")
        << true << JournalOutcome::Unknown << 0;
}

// The service has the last word after the terminal's approval: a refusal leaves a charged card
// with nothing posted, which the clerk must hear of as such.
void MoneyPathsTest::approvedSaleTheServiceDoesNotPostIsAnUnpostedCharge() {
    QFETCH(bool, replyLost);
    QFETCH(JournalOutcome, postingOutcome);
    QFETCH(int, unpostedCharges);

    devices::DrawerSimulator drawer;
    MoneyFixture f(drawer, "0000");
    if (replyLost)
        f.server.dropConnection(kPayPath);
    else
        f.server.reply(kPayPath, "out=N,帳單已繳清");
    for (const QString& step : QStringList{"scan A", "answer yes", "press BitBtn3", "replies 1"})
        f.run(step);
    QTest::qWait(300);

    QCOMPARE(f.requestsTo(kPayPath).size(), size_t(1));
    const QList<JournalRecord> postings = f.journalOf(JournalOperation::FeePosting);
    QCOMPARE(postings.size(), 1);
    QCOMPARE(postings.front().outcome, postingOutcome);
    QCOMPARE(f.journalOf(JournalOperation::UnpostedCardCharge).size(), unpostedCharges);
    QCOMPARE(f.warningsShown(QStringLiteral("刷卡機已核准")), unpostedCharges);
}

QTEST_MAIN(MoneyPathsTest)
#include "MoneyPathsTest.moc"
