/*
 * Exercises the payment journal on real SQLite files, and the warning text for an operation whose
 * outcome is unknown. A record starts with begin(), which returns its id, and takes one outcome
 * afterwards through accepted(), refused() or unknown(); the tests read it back through record(),
 * records(), dayTotals() and outcomesToCheck(). init() gives each test a fresh folder, a clock set
 * by hand and an open journal. Tests of old, newer, broken or crashed files use further files in
 * that folder, written by plain SQL, by raw bytes or by a separate writer process that is killed.
 */
#include "payment/PaymentJournal.h"

#include "JournalRecordPattern.h"
#include "OutsideTool.h"
#include "payment/UnknownOutcomeWarning.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"
#include "support/TestSeed.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <memory>
#include <stdexcept>

namespace {

// The test clock starts here and moves only when a test sets it, so recorded times can be compared
// exactly.
const QDateTime Morning(QDate(2026, 12, 15), QTime(9, 30, 0));

// Barcode, items, card response and payment id stay at their defaults; a test that needs one sets
// it on the returned entry.
JournalEntry payment(JournalOperation operation, int payType, int64_t amount,
                     const QString& household = QStringLiteral("A-1")) {
    JournalEntry entry;
    entry.operation = operation;
    entry.clerk = QStringLiteral("clerk");
    entry.community = QStringLiteral("C01");
    entry.household = household;
    entry.months = 2;
    entry.amount = amount;
    entry.payType = payType;
    return entry;
}

// A cancel names the payment it withdraws by the service id that payment was accepted under. Its
// own amount and pay type are 0.
JournalEntry cancelOf(const QString& paymentId) {
    JournalEntry entry = payment(JournalOperation::Cancel, 0, 0);
    entry.paymentId = paymentId;
    return entry;
}

} // namespace

class PaymentJournalTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void journalLivesInTheProgramFolder();
    void recordsKeepTheirEntryAndOutcome_data();
    void recordsKeepTheirEntryAndOutcome();
    void firstOutcomeStands();
    void unknownRecordCannotBeCompleted();
    void dayTotalsPerPayType();
    void outcomesToCheckAreUnknownAndUnfinished();
    void recordsSurviveReopening();
    void unreadableFileIsRefusedClearly();
    void unpostedCardChargeIsAnOutcomeToCheck();
    void journalOfTheFirstLayoutOpensWithEveryRow();
    void journalOfANewerProgramIsRefused();
    void killedWriterLeavesOnlyWholeRecords();
    void unknownOutcomeWarning_data();
    void unknownOutcomeWarning();

private:
    // Members are destroyed in reverse order, so the journal goes before the clock it reads and
    // the folder that holds its file. Keep it declared last.
    std::unique_ptr<TemporaryProgramFolder> m_folder;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<PaymentJournal> m_journal;
};

// Qt Test runs this before each test function and again before each data row, so no records carry
// over from one to the next.
void PaymentJournalTest::init() {
    m_folder = std::make_unique<TemporaryProgramFolder>();
    m_clock = std::make_unique<TestClock>(Morning);
    m_journal =
        std::make_unique<PaymentJournal>(PaymentJournal::pathIn(m_folder->path()), *m_clock);
}

void PaymentJournalTest::cleanup() {
    // The journal has to close its file before the folder goes. The clock may stay until the next
    // init() replaces it, since no journal reads it by then.
    m_journal.reset();
    m_folder.reset();
}

void PaymentJournalTest::journalLivesInTheProgramFolder() {
    QCOMPARE(PaymentJournal::pathIn(m_folder->path()), m_folder->path() + "Journal.sqlite");
    // The constructor alone creates the file: no record has been begun at this point.
    QVERIFY(QFile::exists(m_folder->path() + "Journal.sqlite"));
}

void PaymentJournalTest::recordsKeepTheirEntryAndOutcome_data() {
    QTest::addColumn<JournalOutcome>("outcome");
    QTest::addColumn<QString>("serviceId");
    QTest::addColumn<QString>("text");

    // An accepted outcome carries the service's id and no text; the other two carry a text and no
    // id.
    QTest::newRow("accepted") << JournalOutcome::Accepted << "P-881" << QString();
    QTest::newRow("refused") << JournalOutcome::Refused << QString() << "帳單已繳";
    QTest::newRow("unknown") << JournalOutcome::Unknown << QString()
                             << "連線錯誤：Operation timed out";
}

void PaymentJournalTest::recordsKeepTheirEntryAndOutcome() {
    QFETCH(JournalOutcome, outcome);
    QFETCH(QString, serviceId);
    QFETCH(QString, text);

    JournalEntry entry = payment(JournalOperation::FeePosting, 5, 1500, "B-12-3");
    entry.cardResponse = "0000";
    const int64_t id = m_journal->begin(entry);

    // Until an outcome is given, the record reads as pending with an invalid completion time.
    const JournalRecord pending = m_journal->record(id);
    QCOMPARE(pending.outcome, JournalOutcome::Pending);
    QCOMPARE(pending.time, Morning);
    QVERIFY(!pending.completedAt.isValid());

    // Moving the clock by three seconds sets the two times apart, 9:30:00 for begin and 9:30:03
    // for the outcome, so swapping or overwriting them would show.
    m_clock->set(Morning.addSecs(3));
    switch (outcome) {
    case JournalOutcome::Accepted:
        m_journal->accepted(id, serviceId);
        break;
    case JournalOutcome::Refused:
        m_journal->refused(id, text);
        break;
    // Serves the unknown row. Pending is no data row, because no call completes a record with it.
    default:
        m_journal->unknown(id, text);
    }

    const JournalRecord record = m_journal->record(id);
    QCOMPARE(record.id, id);
    QCOMPARE(record.time, Morning);
    QCOMPARE(record.entry.operation, JournalOperation::FeePosting);
    QCOMPARE(record.entry.clerk, "clerk");
    QCOMPARE(record.entry.community, "C01");
    QCOMPARE(record.entry.household, "B-12-3");
    QCOMPARE(record.entry.months, 2);
    QCOMPARE(record.entry.amount, 1500);
    QCOMPARE(record.entry.payType, 5);
    QCOMPARE(record.entry.cardResponse, "0000");
    QCOMPARE(record.outcome, outcome);
    QCOMPARE(record.serviceId, serviceId);
    QCOMPARE(record.outcomeText, text);
    QCOMPARE(record.completedAt, Morning.addSecs(3));
}

// An outcome is written once. A second one throws and leaves the first as it was, so a late answer
// cannot turn an accepted payment into a refused one.
void PaymentJournalTest::firstOutcomeStands() {
    const int64_t id = m_journal->begin(payment(JournalOperation::FeePosting, 1, 900));
    m_journal->accepted(id, "P-1");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_journal->refused(id, "late"));
    // The fresh journal holds one record, so the next id has not been given out; completing it
    // throws instead of creating a record.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_journal->accepted(id + 1, "P-2"));
    QCOMPARE(m_journal->record(id).outcome, JournalOutcome::Accepted);
    QCOMPARE(m_journal->record(id).serviceId, "P-1");
}

void PaymentJournalTest::unknownRecordCannotBeCompleted() {
    // Reading an id that was not given out throws too, rather than returning an empty record.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_journal->record(42));
}

// A day's total counts accepted fee and other-fee postings per pay type, leaving out those
// withdrawn by an accepted cancel. Refused, unknown and pending records add nothing, nor do
// operations that take no money, such as fetching a print number.
void PaymentJournalTest::dayTotalsPerPayType() {
    auto accept = [this](const JournalEntry& entry, const QString& serviceId) {
        m_journal->accepted(m_journal->begin(entry), serviceId);
    };
    accept(payment(JournalOperation::FeePosting, 1, 1000), "P-1");
    accept(payment(JournalOperation::OtherFeePosting, 1, 500), "P-2");
    accept(payment(JournalOperation::FeePosting, 5, 1500), "P-3");
    accept(payment(JournalOperation::FeePosting, 7, 800), "P-4");
    accept(payment(JournalOperation::FeePosting, 1, 200), "P-5");
    accept(cancelOf("P-5"), "P-5"); // withdrawn: not in the day's money
    accept(payment(JournalOperation::FeePosting, 2, 300), "P-6");
    m_journal->refused(m_journal->begin(cancelOf("P-6")), "已列印收據"); // still counts
    m_journal->refused(m_journal->begin(payment(JournalOperation::FeePosting, 1, 9000)), "no");
    m_journal->unknown(m_journal->begin(payment(JournalOperation::FeePosting, 1, 7000)), "lost");
    m_journal->begin(payment(JournalOperation::FeePosting, 1, 6000)); // never answered
    accept(payment(JournalOperation::PrintNumber, 1, 1000), "N-1");   // not a payment

    m_clock->set(Morning.addDays(1));
    accept(payment(JournalOperation::FeePosting, 1, 4000), "P-7");

    const QList<PayTypeTotal> today = m_journal->dayTotals(Morning.date());
    // Each total is pay type, count and sum, in order of pay type. Pay type 1 has P-1 with 1000
    // and P-2 with 500, so 2 payments and 1500; the 200 of P-5 is gone with its cancel. P-6 keeps
    // its 300 because its cancel was refused.
    const QList<PayTypeTotal> expected{{1, 2, 1500}, {2, 1, 300}, {5, 1, 1500}, {7, 1, 800}};
    QCOMPARE(today, expected);
    const QList<PayTypeTotal> tomorrow{{1, 1, 4000}};
    QCOMPARE(m_journal->dayTotals(Morning.date().addDays(1)), tomorrow);
    // A day without payments gives an empty list, not totals of zero.
    QVERIFY(m_journal->dayTotals(Morning.date().addDays(-1)).isEmpty());
}

// Both kinds leave open whether the service acted: an unknown outcome was recorded as such, a
// pending one was never recorded. The list gives them in the order they were begun and leaves out
// accepted and refused records.
void PaymentJournalTest::outcomesToCheckAreUnknownAndUnfinished() {
    const int64_t lost = m_journal->begin(payment(JournalOperation::FeePosting, 5, 1500));
    m_journal->unknown(lost, "連線錯誤：timeout");
    m_journal->accepted(m_journal->begin(payment(JournalOperation::FeePosting, 1, 100)), "P-1");
    m_journal->refused(m_journal->begin(payment(JournalOperation::FeePosting, 1, 100)), "no");
    // No outcome follows, as if the program had stopped while waiting for the answer. The payment
    // id must still be readable, so that one can tell which payment to look up.
    const int64_t unfinished = m_journal->begin(cancelOf("P-1"));

    const QList<JournalRecord> toCheck = m_journal->outcomesToCheck();
    QCOMPARE(toCheck.size(), 2);
    QCOMPARE(toCheck.at(0).id, lost);
    QCOMPARE(toCheck.at(0).outcome, JournalOutcome::Unknown);
    QCOMPARE(toCheck.at(0).outcomeText, "連線錯誤：timeout");
    QCOMPARE(toCheck.at(1).id, unfinished);
    QCOMPARE(toCheck.at(1).entry.paymentId, "P-1");
}

void PaymentJournalTest::recordsSurviveReopening() {
    const int64_t id = m_journal->begin(payment(JournalOperation::FeePosting, 8, 2500, "甲棟-3F"));
    m_journal->accepted(id, "P-9");
    // Closes the first journal, so that the second has to read the record from the file.
    m_journal.reset();

    PaymentJournal reopened(PaymentJournal::pathIn(m_folder->path()), *m_clock);
    QCOMPARE(reopened.records().size(), 1);
    QCOMPARE(reopened.record(id).entry.household, "甲棟-3F");
    QCOMPARE(reopened.record(id).serviceId, "P-9");
    // Ids go on rising after a reopen, so a new record cannot take the id of an earlier one.
    const int64_t next = reopened.begin(payment(JournalOperation::FeePosting, 1, 1));
    QVERIFY(next > id);
}

void PaymentJournalTest::unreadableFileIsRefusedClearly() {
    const QString path = m_folder->path() + "NotAJournal.sqlite";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A SQLite file starts with a fixed header, which 4096 letters x do not have, so SQLite
    // refuses to read it as a database.
    file.write(QByteArray(4096, 'x'));
    file.close();

    try {
        PaymentJournal journal(path, *m_clock);
        QFAIL("a file that is not a journal was opened");
    } catch (const std::runtime_error& error) {
        // The prefix tells the reader of the message that the journal failed, not some other
        // database.
        QVERIFY2(QString::fromUtf8(error.what()).startsWith("Payment journal:"), error.what());
    }
}

// For a card that was charged while no posting was made. One call writes the record together with
// its unknown outcome, so begin time and completion time are both the unmoved clock's. It has to
// turn up among the outcomes to check, yet stay out of the day's money.
void PaymentJournalTest::unpostedCardChargeIsAnOutcomeToCheck() {
    JournalEntry charge = payment(JournalOperation::FeePosting, 5, 2600);
    charge.barcode = "A00211512";
    charge.cardResponse = "0000";
    const int64_t id = m_journal->unpostedCardCharge(charge, "畫面上的帳單已經改變");

    const JournalRecord record = m_journal->record(id);
    QCOMPARE(record.entry.operation, JournalOperation::UnpostedCardCharge);
    QCOMPARE(record.entry.barcode, "A00211512");
    QCOMPARE(record.entry.amount, int64_t(2600));
    QCOMPARE(record.outcome, JournalOutcome::Unknown);
    QCOMPARE(record.outcomeText, "畫面上的帳單已經改變");
    QCOMPARE(record.completedAt, Morning);
    QCOMPARE(m_journal->outcomesToCheck().size(), 1);
    QVERIFY(m_journal->dayTotals(Morning.date()).isEmpty()); // a charge is no posting
}

namespace {

// The journal as the first programs wrote it: no layout version, no barcode.
bool writeFirstLayoutJournal(const QString& path) {
    // Stays false if the file cannot be opened, because onFile() then skips the work. The
    // statements are joined with &&, so it becomes true only when the table and both rows are in
    // place.
    bool written = false;
    onFile(path, [&](QSqlQuery query) {
        written =
            query.exec(
                "CREATE TABLE journal (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                "time TEXT NOT NULL, operation TEXT NOT NULL, clerk TEXT NOT NULL, "
                "community TEXT NOT NULL, household TEXT NOT NULL, months INTEGER NOT NULL, "
                "amount INTEGER NOT NULL, pay_type INTEGER NOT NULL, card_response TEXT NOT NULL, "
                "payment_id TEXT NOT NULL, outcome TEXT NOT NULL DEFAULT 'pending', "
                "service_id TEXT NOT NULL DEFAULT '', outcome_text TEXT NOT NULL DEFAULT '', "
                "completed_at TEXT NOT NULL DEFAULT '')") &&
            query.exec(
                "INSERT INTO journal (time, operation, clerk, community, household, months, "
                "amount, pay_type, card_response, payment_id, outcome, service_id, completed_at) "
                "VALUES ('2026-12-14 10:00:00', 'fee posting', 'A001', 'C01', 'ADDR9', 2, 2600, "
                "1, '', '', 'accepted', 'PAY1', '2026-12-14 10:00:01')") &&
            query.exec(
                "INSERT INTO journal (time, operation, clerk, community, household, months, "
                "amount, pay_type, card_response, payment_id) VALUES ('2026-12-14 11:00:00', "
                "'cancel', 'A001', 'C01', 'ADDR9', 0, 0, 0, '', 'PAY1')");
    });
    return written;
}

int layoutVersion(const QString& path) {
    int version = -1;
    onFile(path, [&](QSqlQuery query) {
        if (query.exec("PRAGMA user_version") && query.next())
            version = query.value(0).toInt();
    });
    return version;
}

} // namespace

void PaymentJournalTest::journalOfTheFirstLayoutOpensWithEveryRow() {
    const QString path = m_folder->path() + "FirstLayout.sqlite";
    QVERIFY(writeFirstLayoutJournal(path));

    {
        // Opening brings the file to the present layout. The surrounding block closes this journal
        // before the version is read over another connection.
        PaymentJournal journal(path, *m_clock);
        const QList<JournalRecord> records = journal.records();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).entry.household, "ADDR9");
        QCOMPARE(records.at(0).entry.amount, int64_t(2600));
        QCOMPARE(records.at(0).serviceId, "PAY1");
        // The old table has no barcode column; its rows must read back with an empty barcode, not
        // fail.
        QCOMPARE(records.at(0).entry.barcode, QString());
        QCOMPARE(records.at(1).entry.operation, JournalOperation::Cancel);
        // The second old row was inserted without an outcome, so it got the column's default
        // 'pending' and must be understood as such.
        QCOMPARE(records.at(1).outcome, JournalOutcome::Pending);

        // Writing a barcode and, below, items shows that the upgraded table takes the fields the
        // first layout lacked, not just that old rows can be read.
        JournalEntry scanned = payment(JournalOperation::FeePosting, 1, 900);
        scanned.barcode = "A00211512";
        QCOMPARE(journal.record(journal.begin(scanned)).entry.barcode, "A00211512");
        JournalEntry otherFees = payment(JournalOperation::OtherFeePosting, 1, 1500);
        otherFees.items = "4,9";
        QCOMPARE(journal.record(journal.begin(otherFees)).entry.items, "4,9");
        QCOMPARE(records.at(0).entry.items, QString());
    }
    QCOMPARE(layoutVersion(path), 4);
    // Opening again finds the present layout and changes nothing.
    PaymentJournal again(path, *m_clock);
    // Two rows of the old file and the two begun above; a second upgrade must neither drop nor
    // double them.
    QCOMPARE(again.records().size(), 4);
}

void PaymentJournalTest::journalOfANewerProgramIsRefused() {
    const QString path = m_folder->path() + "Newer.sqlite";
    { PaymentJournal journal(path, *m_clock); }
    // 99 lies above the layout 4 that this program writes, so the file looks like one from a later
    // program.
    onFile(path, [](QSqlQuery query) { query.exec("PRAGMA user_version = 99"); });
    QCOMPARE(layoutVersion(path), 99);

    try {
        PaymentJournal journal(path, *m_clock);
        QFAIL("a journal of a newer layout was opened");
    } catch (const std::runtime_error& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains("newer program"), error.what());
    }
    // The refusal must come before any change to the file. Had the version been set back to 4, the
    // newer program would misjudge its own layout.
    QCOMPARE(layoutVersion(path), 99);
}

// The writer is killed at a random moment, three times over the same file. Afterwards the file
// must pass SQLite's own check, hold every record the writer saw committed, and every record
// in it must be whole: its fields as written, its outcome either absent or complete.
void PaymentJournalTest::killedWriterLeavesOnlyWholeRecords() {
    const QString path = m_folder->path() + "Crash.sqlite";
    QSet<qint64> begun;
    QSet<qint64> completed;
    QRandomGenerator random(testSeed());
    // The runs share one file, so the second and third writers must open what a killed writer left
    // behind. Ids keep rising across runs, which lets the two sets gather ids from all of them.
    for (int run = 1; run <= 3; ++run) {
        QProcess writer;
        writer.start(QStringLiteral(JOURNAL_WRITER), {path, QString::number(run)});
        QVERIFY2(writer.waitForStarted(5000), qPrintable(writer.errorString()));
        // Gives 10 to 79 lines. The writer prints two lines per record, so 11 lines, for example,
        // mean six records begun and five completed.
        const int linesBeforeKill = random.bounded(10, 80);
        QByteArray output;
        while (output.count('\n') < linesBeforeKill) {
            QVERIFY2(writer.waitForReadyRead(5000), writer.readAllStandardError().constData());
            output += writer.readAllStandardOutput();
        }
        writer.kill(); // SIGKILL: no chance to finish the write in hand
        QVERIFY(writer.waitForFinished(5000));
        // Lines still in the pipe were printed after their commits, so these records must be in
        // the file as well.
        output += writer.readAllStandardOutput();

        // Multiline mode makes ^ and $ match at each line of the output, not only at its two ends.
        static const QRegularExpression line(QStringLiteral("^(begun|completed) (\\d+)$"),
                                             QRegularExpression::MultilineOption);
        for (auto match = line.globalMatch(QString::fromLatin1(output)); match.hasNext();) {
            const auto found = match.next();
            (found.captured(1) == "begun" ? begun : completed)
                .insert(found.captured(2).toLongLong());
        }
    }

    {
        QSqlDatabase check = QSqlDatabase::addDatabase("QSQLITE", "integrity");
        check.setDatabaseName(path);
        QVERIFY(check.open());
        QSqlQuery query(check);
        QVERIFY(query.exec("PRAGMA integrity_check"));
        QVERIFY(query.next());
        // SQLite answers with the single row "ok" when it finds no damage, and with descriptions
        // of the problems otherwise.
        QCOMPARE(query.value(0).toString(), "ok");
    }
    // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, hence the
    // block above that ends both.
    QSqlDatabase::removeDatabase("integrity");

    PaymentJournal journal(path, *m_clock);
    const QList<JournalRecord> records = journal.records();
    QSet<qint64> found;
    // The household carries the key of its record: "R2-N17" is run 2, n 17. The run is matched as
    // a single digit, which would not do for ten runs or more.
    static const QRegularExpression household(QStringLiteral("^R(\\d)-N(\\d+)$"));
    for (const JournalRecord& record : records) {
        found.insert(record.id);
        const auto match = household.match(record.entry.household);
        QVERIFY2(match.hasMatch(), qPrintable(record.entry.household));
        const int run = match.captured(1).toInt();
        const int n = match.captured(2).toInt();
        // The expected fields are computed anew from run and n, so records that were committed but
        // whose line was not seen can be checked too.
        const JournalEntry written = JournalRecordPattern::entry(run, n);
        QCOMPARE(record.entry.operation, written.operation);
        QCOMPARE(record.entry.clerk, written.clerk);
        QCOMPARE(record.entry.community, written.community);
        QCOMPARE(record.entry.months, written.months);
        QCOMPARE(record.entry.amount, written.amount);
        QCOMPARE(record.entry.payType, written.payType);
        QCOMPARE(record.entry.cardResponse, written.cardResponse);
        QVERIFY(record.time.isValid());
        // Pending is right only if the writer did not report completion. Id, text and completion
        // time must then all be empty, since any one of them would be half an outcome.
        if (record.outcome == JournalOutcome::Pending) {
            QVERIFY2(!completed.contains(record.id), "a completed outcome was lost");
            QVERIFY(record.serviceId.isEmpty() && record.outcomeText.isEmpty());
            QVERIFY(!record.completedAt.isValid());
        } else if (n % 2 == 0) {
            QCOMPARE(record.outcome, JournalOutcome::Accepted);
            QCOMPARE(record.serviceId, JournalRecordPattern::serviceId(run, n));
            QVERIFY(record.completedAt.isValid());
        } else {
            // The writer accepts even n and refuses odd n, so n alone decides which outcome and
            // which text belong here.
            QCOMPARE(record.outcome, JournalOutcome::Refused);
            QCOMPARE(record.outcomeText, JournalRecordPattern::refusal(run, n));
            QVERIFY(record.completedAt.isValid());
        }
    }
    // Every reported id must be in the file. The reverse is not asked: the kill may fall between a
    // commit and its printed line.
    QVERIFY2(found.contains(begun), "a committed record was lost");
    // Guards against an empty check: at least 10 lines per run hold at least 5 "begun" lines, so
    // three runs give 15 ids or more.
    QVERIFY(begun.size() >= 3 * 5);
    // What a run left pending is what the clerk is asked to check.
    for (const JournalRecord& record : journal.outcomesToCheck())
        QCOMPARE(record.outcome, JournalOutcome::Pending);
}

void PaymentJournalTest::unknownOutcomeWarning_data() {
    QTest::addColumn<JournalOperation>("operation");
    QTest::addColumn<QString>("warning");

    // Both kinds of payment share one warning, while a cancel and a print number each have their
    // own, because what may already have taken effect differs.
    QTest::newRow("payment") << JournalOperation::FeePosting << "不可重新收款";
    QTest::newRow("other-fee payment") << JournalOperation::OtherFeePosting << "不可重新收款";
    QTest::newRow("cancel") << JournalOperation::Cancel << "交易取消可能已經生效";
    QTest::newRow("print number") << JournalOperation::PrintNumber << "收據編號可能已經取得";
}

void PaymentJournalTest::unknownOutcomeWarning() {
    QFETCH(JournalOperation, operation);
    QFETCH(QString, warning);

    const QString failure = QStringLiteral("連線錯誤：Operation timed out after 30000 ms");
    const QString text = UnknownOutcomeWarning(operation, failure);
    // The failure comes first on a line of its own, then the advice. The phrase checked last must
    // be there whatever the operation.
    QVERIFY(text.startsWith(failure + u'\n'));
    QVERIFY2(text.contains(warning), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("結果不明")));
}

QTEST_GUILESS_MAIN(PaymentJournalTest)
#include "PaymentJournalTest.moc"
