/*
 * Checks the figures of the day close by writing one day of postings into a real journal and
 * loading the report from it. init() builds that day anew for every test and data row; a test then
 * adds marks, a count, a drawer kick or another day, and loads again. The report is worked out
 * from journal rows, so a correction is a further row and the lost posting itself stays listed.
 * The same 19,500 total and 3,500 cash run through the tests as the base for each change.
 */
#include "dayclose/logic/DayCloseCsv.h"
#include "dayclose/logic/DayCloseJournal.h"
#include "payment/PaymentJournal.h"
#include "service/SessionInfo.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"

#include <QTest>
#include <memory>

namespace {

// The day starts at nine and each posting moves the clock on by a minute, so the twelve calls in
// init() stay well inside the same date.
const QDateTime Morning(QDate(2026, 12, 15), QTime(9, 0, 0));
const QDate Today = Morning.date();

// The last value marks the same posting twice, to show which of two contradicting marks counts.
enum class Mark { None, Posted, NotPosted, NotPostedThenPosted };

} // namespace

// Lets the type be stored in a QVariant, so that it can be a column of test data.
Q_DECLARE_METATYPE(Mark)
Q_DECLARE_METATYPE(CashCount)

// A day at the counter: every way of paying, management and other fees, a cancel, a refused
// posting, a lost reply, a drawer kick and a blind count, all through the real journal.
class DayCloseTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void totalsPerPayMethod();
    void lostReplyCountsOnlyWhenMarkedPosted_data();
    void lostReplyCountsOnlyWhenMarkedPosted();
    void cancelIsSubtractedAndListed();
    void blindCountGivesExpectedAndDifference_data();
    void blindCountGivesExpectedAndDifference();
    void countCutShortDoesNotStand();
    void drawerKicksKeepTheirReasons();
    void otherDaysStayApart();
    void csvReadsBackWithTheSameFigures();

private:
    int64_t pay(JournalOperation operation, int payType, int64_t amount, const QString& id,
                JournalOutcome outcome = JournalOutcome::Accepted);

    // The journal uses the folder and the clock, and the day close uses the journal. Objects
    // further down must go first.
    std::unique_ptr<TemporaryProgramFolder> m_folder;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<PaymentJournal> m_journal;
    SessionInfo m_session;
    std::unique_ptr<DayCloseJournal> m_dayClose;
    // Journal row of the posting whose reply was lost, set by init() for the tests that mark it.
    int64_t m_lost = 0;
};

// Records one operation as the program does, begin() first and the outcome a minute later, and
// returns its journal row. An outcome not named in the chain below would leave the row without
// one.
int64_t DayCloseTest::pay(JournalOperation operation, int payType, int64_t amount,
                          const QString& id, JournalOutcome outcome) {
    JournalEntry entry;
    entry.operation = operation;
    entry.clerk = m_session.AccountId;
    entry.household = QStringLiteral("H-") + id;
    entry.months = operation == JournalOperation::FeePosting ? 1 : 0;
    entry.amount = amount;
    entry.payType = payType;
    // A cancel names the payment it takes back. A posting has no payment id at this point; it gets
    // one with accepted().
    entry.paymentId = operation == JournalOperation::Cancel ? id : QString();
    const int64_t row = m_journal->begin(entry);
    m_clock->set(m_clock->now().addSecs(60));
    if (outcome == JournalOutcome::Accepted)
        m_journal->accepted(row, id);
    else if (outcome == JournalOutcome::Refused)
        m_journal->refused(row, QStringLiteral("帳單已繳"));
    else if (outcome == JournalOutcome::Unknown)
        m_journal->unknown(row, QStringLiteral("連線錯誤"));
    return row;
}

void DayCloseTest::init() {
    m_folder = std::make_unique<TemporaryProgramFolder>();
    m_clock = std::make_unique<TestClock>(Morning);
    m_journal =
        std::make_unique<PaymentJournal>(PaymentJournal::pathIn(m_folder->path()), *m_clock);
    m_session.AccountId = QStringLiteral("A001");
    m_session.CommunityId = QStringLiteral("C01");
    // The account is filled in before this, as the count is later expected to carry A001 as its
    // clerk.
    m_dayClose = std::make_unique<DayCloseJournal>(*m_journal, m_session);

    using Op = JournalOperation;
    pay(Op::FeePosting, 1, 3000, "P1");     // cash
    pay(Op::OtherFeePosting, 1, 500, "P2"); // cash, other fee
    pay(Op::FeePosting, 2, 6000, "P3");     // cheque
    pay(Op::FeePosting, 8, 2500, "P4");     // deposit
    pay(Op::FeePosting, 3, 2400, "P5");     // transfer
    pay(Op::FeePosting, 4, 2200, "P6");     // remittance
    pay(Op::FeePosting, 5, 2600, "P7");     // credit card
    pay(Op::OtherFeePosting, 7, 300, "P8"); // SmartPay, other fee
    // The cancel that follows carries the same id, P9, and that is what ties the two together.
    pay(Op::FeePosting, 1, 1200, "P9");     // cash, cancelled below
    pay(Op::Cancel, 0, 0, "P9");            // the cancel
    // The refused 9,900 and the lost 4,000 are both cash, so either one wrongly counted would show
    // in the cash figure at once.
    pay(Op::FeePosting, 1, 9900, "PX", JournalOutcome::Refused);
    m_lost = pay(Op::FeePosting, 1, 4000, "PL", JournalOutcome::Unknown);
}

// Runs after each test and each data row. The day close goes before the journal it uses, and the
// journal before the folder that holds its file. The clock can stay, as init() replaces it when no
// journal uses it any more.
void DayCloseTest::cleanup() {
    m_dayClose.reset();
    m_journal.reset();
    m_folder.reset();
}

void DayCloseTest::totalsPerPayMethod() {
    const DayCloseReport report = m_dayClose->load(Today);
    QStringList names;
    QList<int64_t> amounts;
    QList<int> counts;
    for (const PayMethodTotal& method : report.methods) {
        names << method.name;
        amounts << method.amount();
        counts << method.count();
    }
    // The report has its own order of pay methods, not that of the numbers: type 8 comes third,
    // between 2 and 3.
    QCOMPARE(names,
             (QStringList{"現金", "支票", "無摺存款", "轉帳", "匯款", "信用卡", "SmartPay"}));
    // Cash is 3,000 + 500. The cancelled 1,200, the refused 9,900 and the lost 4,000 are not in
    // it.
    QCOMPARE(amounts, (QList<int64_t>{3500, 6000, 2500, 2400, 2200, 2600, 300}));
    QCOMPARE(counts, (QList<int>{2, 1, 1, 1, 1, 1, 1}));
    QCOMPARE(report.methods.front().feeAmount, int64_t(3000));
    QCOMPARE(report.methods.front().otherAmount, int64_t(500));
    // Management fees make 18,700, and the other fees 500 + 300 = 800, together 19,500.
    QCOMPARE(report.managementTotal, int64_t(3000 + 6000 + 2500 + 2400 + 2200 + 2600));
    QCOMPARE(report.otherTotal, int64_t(800));
    QCOMPARE(report.total, int64_t(19500));
    // P1 to P8 count. P9 was cancelled, and the refused and the lost posting have not been
    // confirmed.
    QCOMPARE(report.count, 8);
    QCOMPARE(report.cashTaken, int64_t(3500));
    QVERIFY(report.chain.whole());
}

void DayCloseTest::lostReplyCountsOnlyWhenMarkedPosted_data() {
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<int64_t>("total");
    QTest::addColumn<int64_t>("cash");
    QTest::addColumn<int>("waiting"); // outcomes still to check at start-up

    QTest::newRow("not marked") << Mark::None << int64_t(19500) << int64_t(3500) << 1;
    // The lost 4,000 was cash, so the mark raises both figures: 19,500 to 23,500 and 3,500 to
    // 7,500.
    QTest::newRow("marked 已入帳") << Mark::Posted << int64_t(23500) << int64_t(7500) << 0;
    // Marked as not posted, the amount stays out, but the posting no longer waits for a check.
    QTest::newRow("marked 未入帳") << Mark::NotPosted << int64_t(19500) << int64_t(3500) << 0;
    QTest::newRow("latest mark stands")
        << Mark::NotPostedThenPosted << int64_t(23500) << int64_t(7500) << 0;
}

void DayCloseTest::lostReplyCountsOnlyWhenMarkedPosted() {
    QFETCH(Mark, mark);
    QFETCH(int64_t, total);
    QFETCH(int64_t, cash);
    QFETCH(int, waiting);

    const JournalRecord lost = m_journal->record(m_lost);
    // The order of these two blocks matters: for NotPostedThenPosted the negative mark is written
    // first, so the positive one is the latest.
    if (mark == Mark::NotPosted || mark == Mark::NotPostedThenPosted)
        m_dayClose->mark(lost, false, QStringLiteral("系統查無此筆"));
    if (mark == Mark::Posted || mark == Mark::NotPostedThenPosted)
        m_dayClose->mark(lost, true, QStringLiteral("系統顯示已繳"));

    const DayCloseReport report = m_dayClose->load(Today);
    QCOMPARE(report.total, total);
    QCOMPARE(report.cashTaken, cash);
    QCOMPARE(report.outcomes.size(), 1); // the lost reply stays listed, with its mark
    QCOMPARE(report.outcomes.front().record.id, m_lost);
    QCOMPARE(report.outcomes.front().mark.has_value(), mark != Mark::None);
    QCOMPARE(m_journal->outcomesToCheck().size(), waiting);
    QVERIFY(report.chain.whole());
}

void DayCloseTest::cancelIsSubtractedAndListed() {
    const DayCloseReport report = m_dayClose->load(Today);
    QCOMPARE(report.cancels.size(), 1);
    QVERIFY(report.cancels.front().payment.has_value());
    // The cancel itself was written with amount 0. The 1,200 comes from the payment it was matched
    // with.
    QCOMPARE(report.cancels.front().payment->entry.amount, int64_t(1200));
    QCOMPARE(report.methods.front().cancelledCount, 1);
    QCOMPARE(report.methods.front().cancelledAmount, int64_t(1200));
    // Every counted row's share adds up to the day's total, per way of paying too.
    int64_t sum = 0;
    int64_t cash = 0;
    // The key is the journal row and the value what that row adds to the day. The pay type is
    // looked up under the same key.
    for (auto share = report.contributions.cbegin(); share != report.contributions.cend();
         ++share) {
        sum += share.value();
        if (report.contributionPayTypes.value(share.key()) == 1)
            cash += share.value();
    }
    QCOMPARE(sum, report.total);
    QCOMPARE(cash, report.cashTaken);
}

void DayCloseTest::blindCountGivesExpectedAndDifference_data() {
    QTest::addColumn<CashCount>("count");
    QTest::addColumn<int64_t>("difference");

    // The drawer should hold the float 2,000 and the day's cash 3,500.
    QTest::newRow("exact") << CashCount{2000, {2, 1, 1, 0, 0, 0, 0, 0, 0}} << int64_t(0);
    // Two of 2,000, one of 1,000 and two of 200 make 5,400, which is 100 less than the 5,500 that
    // should be there.
    QTest::newRow("100 short") << CashCount{2000, {2, 1, 0, 2, 0, 0, 0, 0, 0}} << int64_t(-100);
    // On top of the exact 5,500 there are one 50, two 10s, one 5 and three 1s, so the drawer is 78
    // over.
    QTest::newRow("coins over") << CashCount{2000, {2, 1, 1, 0, 0, 1, 2, 1, 3}}
                                << int64_t(50 + 20 + 5 + 3);
    // An empty list sets all nine pieces to zero. That is still a count, and the whole 5,500 is
    // missing.
    QTest::newRow("empty drawer") << CashCount{2000, {}} << int64_t(-5500);
}

void DayCloseTest::blindCountGivesExpectedAndDifference() {
    QFETCH(CashCount, count);
    QFETCH(int64_t, difference);

    // Before a count there must be no value at all, since a zero would look like an empty drawer.
    QVERIFY(!m_dayClose->load(Today).cashCount.has_value());
    const int64_t head = m_dayClose->recordCount(count);
    // A note is written just for a difference; the exact count is expected to come back with an
    // empty one.
    if (difference != 0)
        m_dayClose->noteCount(head, QStringLiteral("找錯錢"));

    const DayCloseReport report = m_dayClose->load(Today);
    QVERIFY(report.cashCount.has_value());
    QCOMPARE(report.cashCount->count, count);
    QCOMPARE(report.cashCount->expected, int64_t(5500));
    QCOMPARE(report.cashCount->difference, difference);
    QCOMPARE(report.cashCount->note, difference != 0 ? "找錯錢" : "");
    QCOMPARE(report.cashCount->clerk, "A001");
    // The count is in the journal: a head with the float and one row per note and coin.
    const JournalRecord stored = m_journal->record(head);
    QCOMPARE(stored.entry.operation, JournalOperation::CashCount);
    QCOMPARE(stored.entry.amount, int64_t(2000));
    // The nine piece rows follow the head directly, so head + 9 is the last of them, the coin of
    // 1, and holds the last number of pieces.
    QCOMPARE(m_journal->record(head + 9).entry.unit, int64_t(1));
    QCOMPARE(m_journal->record(head + 9).entry.quantity, count.pieces.back());
    QVERIFY(report.chain.whole());
}

void DayCloseTest::countCutShortDoesNotStand() {
    JournalEntry head;
    head.operation = JournalOperation::CashCount;
    head.amount = 2000;
    // The line starts as a copy of the head, so it has the same operation and differs in unit and
    // quantity.
    JournalEntry line = head;
    line.unit = 1000;
    line.quantity = 5;
    m_journal->appendGroup(head, {line}); // only one line of nine
    // A head with missing lines would give too low a sum and a false shortage, so the report
    // treats the day as not counted.
    QVERIFY(!m_dayClose->load(Today).cashCount.has_value());
}

void DayCloseTest::drawerKicksKeepTheirReasons() {
    JournalEntry kick;
    kick.operation = JournalOperation::DrawerKick;
    kick.note = QStringLiteral("開錢櫃");
    // The kick failed because the drawer was not connected. It is still listed, with sent() false,
    // and can be given a reason.
    const int64_t manual = m_journal->append(kick, JournalOutcome::Refused, "錢櫃未連線");
    m_dayClose->giveDrawerReason(manual, QStringLiteral("找零"));
    const DayCloseReport report = m_dayClose->load(Today);
    QCOMPARE(report.drawerKicks.size(), 1);
    QCOMPARE(report.drawerKicks.front().kick.entry.note, "開錢櫃");
    QVERIFY(!report.drawerKicks.front().sent());
    // Reasons are a list beside the kick, whose own note stays as it was written.
    QCOMPARE(report.drawerKicks.front().reasons, QStringList{"找零"});
    QCOMPARE(report.total, int64_t(19500));
}

void DayCloseTest::otherDaysStayApart() {
    // The clock decides the day a row belongs to, so the next two rows fall on the 16th.
    m_clock->set(Morning.addDays(1));
    pay(JournalOperation::FeePosting, 1, 700, "Q1");
    pay(JournalOperation::Cancel, 0, 0, "P1"); // a cancel of yesterday's payment
    const DayCloseReport today = m_dayClose->load(Today);
    // The later cancel of P1 does not reach back: the closed day keeps its 3,000 and its total.
    QCOMPARE(today.total, int64_t(19500));
    const DayCloseReport tomorrow = m_dayClose->load(Today.addDays(1));
    // Nor is the 3,000 taken from the new day, which would make it 700 - 3,000 = -2,300.
    QCOMPARE(tomorrow.total, int64_t(700));
    QCOMPARE(tomorrow.cancels.size(), 1);
    // The cancel is listed without its payment, because that was made on another day.
    QVERIFY(!tomorrow.cancels.front().payment.has_value());
}

// The export read back as a spreadsheet would: the byte-order mark, then the day's rows, whose
// counted amounts add up to the same totals per way of paying.
void DayCloseTest::csvReadsBackWithTheSameFigures() {
    // The note is chosen to be awkward: it begins with an equals sign and holds a comma and
    // quotation marks.
    m_dayClose->mark(m_journal->record(m_lost), true, QStringLiteral("=系統顯示已繳, 見\"帳單\""));
    const DayCloseReport report = m_dayClose->load(Today);
    const QByteArray csv = DayCloseCsv::write(report);
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    // The first three bytes are the byte-order mark, which would otherwise stick to the first
    // title. Skipping empty parts drops the piece after the last line break.
    const QStringList lines =
        QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), report.rows.size() + 1);
    const QStringList header = lines.front().split(u',');
    const qsizetype amountColumn = header.indexOf(QStringLiteral("計入金額"));
    const qsizetype payTypeColumn = header.indexOf(QStringLiteral("計入付款方式"));
    // indexOf() gives -1 for a missing title, and at() must not be called with that.
    QVERIFY(amountColumn > 0 && payTypeColumn > 0);

    QHash<QString, int64_t> perMethod;
    int64_t total = 0;
    bool sawNote = false;
    for (const QString& line : lines.mid(1)) {
        // The mark's note is quoted, its formula sign kept as text; no other field is quoted.
        if (line.contains(u'"')) {
            // The field is put in quotes, the quotes inside it are doubled, and an apostrophe
            // before the equals sign keeps a spreadsheet from running it as a formula.
            QVERIFY2(line.contains(QStringLiteral("\"'=系統顯示已繳, 見\"\"帳單\"\"\"")),
                     qPrintable(line));
            sawNote = true;
            // A plain split at commas would cut this line wrongly. Leaving it out loses no amount,
            // as the lost posting's 4,000 stands on its own row.
            continue;
        }
        const QStringList fields = line.split(u',');
        QCOMPARE(fields.size(), header.size());
        // An empty cell means that the row adds nothing to the day, as with the refused posting.
        if (fields.at(amountColumn).isEmpty())
            continue;
        total += fields.at(amountColumn).toLongLong();
        perMethod[fields.at(payTypeColumn)] += fields.at(amountColumn).toLongLong();
    }
    QVERIFY(sawNote);
    QCOMPARE(total, report.total);
    // The fixed figure guards against the file and the report being wrong in the same way: 19,500
    // + 4,000 = 23,500.
    QCOMPARE(total, int64_t(23500));
    for (const PayMethodTotal& method : report.methods)
        QCOMPARE(perMethod.value(method.name), method.amount());
}

QTEST_GUILESS_MAIN(DayCloseTest)
#include "DayCloseTest.moc"
