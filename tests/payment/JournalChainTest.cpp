/*
 * Builds a three-day payment journal, alters its database from outside and checks what the chain
 * check of a day then reports. Each write adds a link resting on the link before it: a payment
 * that is begun and later completed makes two, an appended row makes one. init() lays down the
 * same seven rows before each test, so the ids and findings in the tables depend on its exact
 * order of writes. outside() then changes the file with plain SQL, and checkChain() is asked about
 * one day at a time.
 */
#include "OutsideTool.h"
#include "payment/PaymentJournal.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"

#include <QTest>
#include <memory>

namespace {

// The SQL texts below spell out this date and its neighbours, so moving it means changing them
// too.
const QDateTime Morning(QDate(2026, 12, 15), QTime(9, 0, 0));
const QDate Today = Morning.date();

JournalEntry payment(int payType, int64_t amount) {
    JournalEntry entry;
    entry.operation = JournalOperation::FeePosting;
    entry.clerk = QStringLiteral("clerk");
    entry.community = QStringLiteral("C01");
    entry.household = QStringLiteral("A-1");
    entry.months = 1;
    entry.amount = amount;
    entry.payType = payType;
    return entry;
}

// An entry that refers to another row by its id, as a mark does; callers pass 0 when no row is
// meant.
JournalEntry about(JournalOperation operation, int64_t row, const QString& note = {}) {
    JournalEntry entry;
    entry.operation = operation;
    entry.about = row;
    entry.note = note;
    return entry;
}

using Kind = ChainFinding::Kind;

} // namespace

// Lets QTest carry a ChainFinding through a data table column and QFETCH; it has to stand outside
// any namespace.
Q_DECLARE_METATYPE(ChainFinding)

// The rows of a day as the journal writes them: yesterday's closing payment, today's five
// writes (rows 2 to 6), and tomorrow's first payment after them.
class JournalChainTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void untouchedDayIsWhole();
    void outsideChangesAreReported_data();
    void outsideChangesAreReported();
    void rowsRemovedFromTheEndAreReported_data();
    void rowsRemovedFromTheEndAreReported();
    void rowsOfAnOlderJournalStayUnchained();
    void rowsAreKeptAsWritten();
    void markSettlesAnOutcomeToCheck();
    void dayRowsIncludeLaterMarks();
    void laterMarksShownWithTheDayAreChecked();

private:
    void outside(const QString& sql);

    // Declared so that the journal is destroyed first, then the clock it reads, then the folder
    // that holds its file.
    std::unique_ptr<TemporaryProgramFolder> m_folder;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<PaymentJournal> m_journal;
    QString m_path;
};

// The order of the writes is the order of the chain: row 1 and its completion, rows 2, 3 and 4,
// the completions of rows 2 and 3, rows 5 and 6, then row 7 and its completion. Ids and links thus
// run in different orders, which the expected findings rely on.
void JournalChainTest::init() {
    m_folder = std::make_unique<TemporaryProgramFolder>();
    m_clock = std::make_unique<TestClock>(Morning.addDays(-1));
    m_path = PaymentJournal::pathIn(m_folder->path());
    m_journal = std::make_unique<PaymentJournal>(m_path, *m_clock);
    // begin() writes the pending row and returns its id; accepted() completes that row with a
    // second link.
    m_journal->accepted(m_journal->begin(payment(1, 500)), "P-0"); // row 1, yesterday

    m_clock->set(Morning);
    const int64_t cash = m_journal->begin(payment(1, 1000)); // row 2
    const int64_t lost = m_journal->begin(payment(5, 2600)); // row 3, completed after row 4
    m_journal->append(about(JournalOperation::DrawerKick, 0, "付款"), JournalOutcome::Refused,
                      "錢櫃未連線"); // row 4
    m_journal->accepted(cash, "P-1");
    m_journal->unknown(lost, "連線錯誤");
    m_journal->append(about(JournalOperation::Mark, lost, "電話確認"),
                      JournalOutcome::Accepted); // row 5
    JournalEntry count = about(JournalOperation::CashCount, 0);
    count.amount = 2000;
    m_journal->append(count); // row 6

    // Tomorrow's payment gives the chain a write after today's last, so a missing row 6 leaves a
    // gap that can be seen.
    m_clock->set(Morning.addDays(1));
    m_journal->accepted(m_journal->begin(payment(1, 700)), "P-2"); // row 7, tomorrow
}

// The journal goes first, so the file is no longer in use when its folder goes, and the next
// init() can replace the clock with no journal still reading it.
void JournalChainTest::cleanup() {
    m_journal.reset();
    m_folder.reset();
}

// Runs one statement on the journal's file without going through PaymentJournal, so no link is
// written or renewed. done starts false, so a callback that never runs counts as a failure too.
void JournalChainTest::outside(const QString& sql) {
    bool done = false;
    onFile(m_path, [&](QSqlQuery query) { done = query.exec(sql); });
    QVERIFY2(done, qPrintable(sql));
}

void JournalChainTest::untouchedDayIsWhole() {
    const ChainReport report = m_journal->checkChain(Today);
    QVERIFY(report.whole());
    QCOMPARE(report.checkedLinks, 7); // five rows and two completions
    QCOMPARE(report.unchainedRows, 0);
    QVERIFY(m_journal->checkChain(Today.addDays(-1)).whole());
    QVERIFY(m_journal->checkChain(Today.addDays(1)).whole());
    // A day without rows has nothing to check, which is not an error.
    QCOMPARE(m_journal->checkChain(Today.addDays(5)).checkedLinks, 0);
}

// In a Removed finding the first number is the row whose write comes before the gap and the second
// the row whose write comes after it; in this table 0 stands for a side with no write of the day.
// Changed and Inserted name the row itself.
void JournalChainTest::outsideChangesAreReported_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<ChainFinding>("finding");
    // A gap or a changed write right after yesterday's last write shows on both days.
    QTest::addColumn<bool>("yesterdayWhole");

    QTest::newRow("amount changed") << "UPDATE journal SET amount = 100 WHERE id = 2"
                                    << ChainFinding{Kind::Changed, 2, 0} << false;
    // By its time the row no longer belongs to today, yet today's check must still find it through
    // the chain.
    QTest::newRow("day's first row moved to another day")
        << "UPDATE journal SET time = '2026-12-13 09:00:00' WHERE id = 2"
        << ChainFinding{Kind::Changed, 2, 0} << false;
    QTest::newRow("day's last two rows moved to another day")
        << "UPDATE journal SET time = '2026-12-20 09:00:00' WHERE id IN (5, 6)"
        << ChainFinding{Kind::Changed, 5, 0} << true;
    // The outcome belongs to the completion, so this breaks row 3's second link and not the one
    // made when it was begun.
    QTest::newRow("outcome changed to accepted")
        << "UPDATE journal SET outcome = 'accepted' WHERE id = 3"
        << ChainFinding{Kind::Changed, 3, 0} << true;
    // Puts every completion column back to its pending state, so the row by itself looks like a
    // payment never answered; only the missing link gives it away.
    QTest::newRow("completion undone")
        << "UPDATE journal SET outcome = 'pending', service_id = '', completed_at = '', "
           "completion_seq = NULL, completion_prev = '', completion_hash = '' WHERE id = 2"
        << ChainFinding{Kind::Removed, 4, 3}
        << true; // row 2's completion came between rows 4 and 3
    QTest::newRow("mark's note changed")
        << "UPDATE journal SET note = '' WHERE id = 5" << ChainFinding{Kind::Changed, 5, 0} << true;
    // Row 4 was written between row 3 and the completion of row 2, hence 3 and 2 and not the
    // neighbouring ids 3 and 5.
    QTest::newRow("row deleted in the middle")
        << "DELETE FROM journal WHERE id = 4" << ChainFinding{Kind::Removed, 3, 2} << true;
    QTest::newRow("day's last row deleted")
        << "DELETE FROM journal WHERE id = 6" << ChainFinding{Kind::Removed, 5, 0} << true;
    // No write of today comes before the gap, and the next one is row 3. The gap directly follows
    // yesterday's last write, so yesterday is not whole either.
    QTest::newRow("day's first row deleted")
        << "DELETE FROM journal WHERE id = 2" << ChainFinding{Kind::Removed, 0, 3} << false;
    // The statement names no link columns, so the new row, id 8, stands in the day without a link.
    QTest::newRow("row inserted")
        << "INSERT INTO journal (time, operation, clerk, community, household, months, amount, "
           "pay_type, card_response, payment_id, outcome, service_id, completed_at) VALUES "
           "('2026-12-15 12:00:00', 'fee posting', 'clerk', 'C01', 'A-9', 1, 9000, 1, '', '', "
           "'accepted', 'P-X', '2026-12-15 12:00:01')"
        << ChainFinding{Kind::Inserted, 8, 0} << true;
    // Numbers the journal never writes, at the ends of what a number can hold, are no place to
    // walk to or from.
    QTest::newRow("link moved to the largest number")
        << "UPDATE journal SET link_seq = 9223372036854775807 WHERE id = 6"
        << ChainFinding{Kind::Changed, 6, 0} << true;
    // Stepping down from this number would overflow, just as stepping up from the largest would.
    QTest::newRow("link moved to the smallest number")
        << "UPDATE journal SET link_seq = -9223372036854775808 WHERE id = 6"
        << ChainFinding{Kind::Changed, 6, 0} << true;
    // SQLite accepts text in a number column, so the check has to cope with a link number that is
    // none.
    QTest::newRow("completion's number made text")
        << "UPDATE journal SET completion_seq = 'x' WHERE id = 2"
        << ChainFinding{Kind::Changed, 2, 0} << true;
    // Rows 6 and 20 now claim the same link. The copied hash was made for an amount of 2000 and
    // row 20 holds 2001, so row 20 is the one reported as changed.
    QTest::newRow("row inserted with a copied link")
        << "INSERT INTO journal SELECT 20, time, operation, clerk, community, household, months, "
           "amount + 1, pay_type, card_response, payment_id, outcome, service_id, outcome_text, "
           "completed_at, barcode, items, about, note, unit, quantity, link_seq, link_prev, "
           "hash, completion_seq, completion_prev, completion_hash FROM journal WHERE id = 6"
        << ChainFinding{Kind::Changed, 20, 0} << true;
}

void JournalChainTest::outsideChangesAreReported() {
    QFETCH(QString, sql);
    QFETCH(ChainFinding, finding);
    QFETCH(bool, yesterdayWhole);

    outside(sql);
    const ChainReport report = m_journal->checkChain(Today);
    QVERIFY(!report.whole());
    // Looks for the expected finding among all of them, since one statement can cause several:
    // moving rows 5 and 6 touches two rows, for example.
    QVERIFY2(report.findings.contains(finding),
             qPrintable(QStringLiteral("%1 findings, first: kind %2 row %3 after %4")
                            .arg(report.findings.size())
                            .arg(int(report.findings.front().kind))
                            .arg(report.findings.front().row)
                            .arg(report.findings.front().after)));
    QCOMPARE(m_journal->checkChain(Today.addDays(-1)).whole(), yesterdayWhole);
}

// The journal's last writes removed leave no gap in the chain, nor do the writes chained on
// after them; the ids show both.
void JournalChainTest::rowsRemovedFromTheEndAreReported_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("writtenOn");
    QTest::addColumn<ChainFinding>("finding");

    QTest::newRow("journal's last row")
        << "DELETE FROM journal WHERE id = 7" << false << ChainFinding{Kind::Removed, 6, 0};
    QTest::newRow("day's last row and all after")
        << "DELETE FROM journal WHERE id >= 6" << false << ChainFinding{Kind::Removed, 5, 0};
    // Ids of removed rows are not used again: the next write becomes row 8 although row 5 is the
    // last one left, and the jump from 5 to 8 is the finding.
    QTest::newRow("day's last row and all after, then written on")
        << "DELETE FROM journal WHERE id >= 6" << true << ChainFinding{Kind::Removed, 5, 8};
    // Today has no rows left, so the finding names row 1, yesterday's, as the last one before the
    // loss.
    QTest::newRow("every row of the day and after")
        << "DELETE FROM journal WHERE id >= 2" << false << ChainFinding{Kind::Removed, 1, 0};
}

void JournalChainTest::rowsRemovedFromTheEndAreReported() {
    QFETCH(QString, sql);
    QFETCH(bool, writtenOn);
    QFETCH(ChainFinding, finding);

    outside(sql);
    if (writtenOn)
        m_journal->accepted(m_journal->begin(payment(1, 800)), "P-3"); // row 8, tomorrow
    // The whole list is compared: the loss must be reported once and nothing else with it.
    QCOMPARE(m_journal->checkChain(Today).findings, QList<ChainFinding>{finding});
    QVERIFY(m_journal->checkChain(Today.addDays(-2)).whole());
}

// A journal written before rows were chained keeps its rows as they are; the chain starts with
// the first row written after, and a row put in later without a link is still found.
void JournalChainTest::rowsOfAnOlderJournalStayUnchained() {
    const QString path = m_folder->path() + "Older.sqlite";
    // This table lacks the link columns as well as about, note, unit and quantity; opening a
    // PaymentJournal on it has to supply them.
    onFile(path, [](QSqlQuery query) {
        query.exec("CREATE TABLE journal (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "time TEXT NOT NULL, operation TEXT NOT NULL, clerk TEXT NOT NULL, "
                   "community TEXT NOT NULL, household TEXT NOT NULL, months INTEGER NOT NULL, "
                   "amount INTEGER NOT NULL, pay_type INTEGER NOT NULL, "
                   "card_response TEXT NOT NULL, payment_id TEXT NOT NULL, "
                   "outcome TEXT NOT NULL DEFAULT 'pending', "
                   "service_id TEXT NOT NULL DEFAULT '', outcome_text TEXT NOT NULL DEFAULT '', "
                   "completed_at TEXT NOT NULL DEFAULT '', barcode TEXT NOT NULL DEFAULT '', "
                   "items TEXT NOT NULL DEFAULT '')");
        query.exec("PRAGMA user_version = 3");
        query.exec("INSERT INTO journal (time, operation, clerk, community, household, months, "
                   "amount, pay_type, card_response, payment_id) VALUES ('2026-12-15 08:00:00', "
                   "'fee posting', 'clerk', 'C01', 'A-1', 1, 800, 1, '', '')");
    });
    {
        // The inner block closes this journal before the file is changed from outside and opened
        // again.
        PaymentJournal journal(path, *m_clock);
        // init() left the clock on tomorrow; without this the writes below would not count for
        // today.
        m_clock->set(Morning);
        journal.accepted(1, "P-8"); // the older row's completion is chained
        journal.accepted(journal.begin(payment(1, 300)), "P-9");
        const ChainReport report = journal.checkChain(Today);
        QVERIFY(report.whole());
        QCOMPARE(report.unchainedRows, 1);
        // The completion of row 1, then row 2 and its completion. Row 1 itself has no link and is
        // counted as unchained.
        QCOMPARE(report.checkedLinks, 3);
        QCOMPARE(journal.dayTotals(Today).size(), 1);
        // Both payments have the same pay type and fall into one total: 800 + 300 = 1100.
        QCOMPARE(journal.dayTotals(Today).front().amount, int64_t(1100));
    }
    onFile(path, [](QSqlQuery query) {
        query.exec("INSERT INTO journal (time, operation, clerk, community, household, months, "
                   "amount, pay_type, card_response, payment_id) VALUES ('2026-12-15 18:00:00', "
                   "'fee posting', 'clerk', 'C01', 'A-2', 1, 800, 1, '', '')");
    });
    // Row 1 and row 3 both lack a link, but row 3 comes after the chain began, so opening the
    // journal again must not pass it off as an older row.
    PaymentJournal journal(path, *m_clock);
    const ChainFinding inserted{Kind::Inserted, 3, 0};
    QCOMPARE(journal.checkChain(Today).findings, QList<ChainFinding>{inserted});
}

void JournalChainTest::rowsAreKeptAsWritten() {
    JournalEntry line = about(JournalOperation::CashCount, 6);
    line.unit = 500;
    line.quantity = 3;
    line.amount = 1500;
    const JournalRecord record = m_journal->record(m_journal->append(line));
    QCOMPARE(record.entry.operation, JournalOperation::CashCount);
    QCOMPARE(record.entry.about, int64_t(6));
    QCOMPARE(record.entry.unit, int64_t(500));
    QCOMPARE(record.entry.quantity, int64_t(3));
    QCOMPARE(record.outcome, JournalOutcome::Recorded);
    // append() writes the row complete in one step, so both times are the same.
    QCOMPARE(record.completedAt, record.time);
    QCOMPARE(m_journal->record(5).entry.note, "電話確認");
    QCOMPARE(m_journal->record(4).outcomeText, "錢櫃未連線");
    // A row that asks nothing is complete: it can be neither pending nor completed later.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             m_journal->append(line, JournalOutcome::Pending));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_journal->accepted(record.id, "P-3"));
}

void JournalChainTest::markSettlesAnOutcomeToCheck() {
    // Begun and never completed, this payment is left pending, as after a lost reply.
    const int64_t unmarked = m_journal->begin(payment(1, 400));
    const QList<JournalRecord> toCheck = m_journal->outcomesToCheck();
    QCOMPARE(toCheck.size(), 1); // row 3 is marked
    QCOMPARE(toCheck.front().id, unmarked);
    // A refused mark settles the payment just as the accepted one in init() settled row 3.
    m_journal->append(about(JournalOperation::Mark, unmarked), JournalOutcome::Refused);
    QVERIFY(m_journal->outcomesToCheck().isEmpty());
}

void JournalChainTest::dayRowsIncludeLaterMarks() {
    m_journal->append(about(JournalOperation::Mark, 3, "再次確認"), JournalOutcome::Refused);
    const QList<JournalRecord> rows = m_journal->dayRecords(Today);
    QList<int64_t> ids;
    for (const JournalRecord& row : rows)
        ids.append(row.id);
    // Row 8 is written tomorrow but is about row 3, so it is listed with today; row 7, tomorrow's
    // own payment, is not.
    QCOMPARE(ids, (QList<int64_t>{2, 3, 4, 5, 6, 8}));
    QCOMPARE(rows.back().time.date(), Today.addDays(1));
    QCOMPARE(m_journal->dayRecords(Today.addDays(-1)).size(), 1);
}

// A mark made tomorrow changes how today's lost reply counts, so today's check covers it: a
// changed one and one put in from outside are both reported.
void JournalChainTest::laterMarksShownWithTheDayAreChecked() {
    m_journal->append(about(JournalOperation::Mark, 3, "再次確認"), JournalOutcome::Refused);
    QVERIFY(m_journal->checkChain(Today).whole());

    outside("UPDATE journal SET outcome = 'accepted' WHERE id = 8");
    // Row 8 is the only finding, though its own date is tomorrow.
    QCOMPARE(m_journal->checkChain(Today).findings, (QList<ChainFinding>{{Kind::Changed, 8, 0}}));

    outside("INSERT INTO journal (time, operation, clerk, community, household, months, amount, "
            "pay_type, card_response, payment_id, outcome, service_id, completed_at, about) "
            "VALUES ('2026-12-16 10:00:00', 'mark', 'clerk', 'C01', '', 0, 0, 0, '', '', "
            "'accepted', '', '2026-12-16 10:00:00', 3)");
    // Row 8 is still changed at this point, so the new finding is looked for among several.
    QVERIFY(m_journal->checkChain(Today).findings.contains(ChainFinding{Kind::Inserted, 9, 0}));
}

QTEST_GUILESS_MAIN(JournalChainTest)
#include "JournalChainTest.moc"
