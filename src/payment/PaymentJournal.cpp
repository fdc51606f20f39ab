#include "payment/PaymentJournal.h"

#include "payment/JournalColumns.h"
#include "payment/JournalConnection.h"
#include "payment/JournalDayReader.h"
#include "payment/JournalNames.h"
#include "payment/JournalStamp.h"
#include "payment/LinkHasher.h"
#include "platform/sys/Clock.h"

#include <QDir>
#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr auto TimeFormat = "yyyy-MM-dd HH:mm:ss";

using Rows = JournalConnection::Rows;

QString textOf(const Rows& rows, int column) {
    return QString::fromUtf8(rows.text(column));
}

// Runs the work in one write transaction: another program on the same file waits, and work cut
// short leaves the file as it was.
template <typename Work> void inTransaction(JournalConnection& connection, Work work) {
    connection.execute("BEGIN IMMEDIATE");
    try {
        work();
        connection.execute("COMMIT");
    } catch (...) {
        try {
            connection.execute("ROLLBACK");
        } catch (const std::runtime_error&) {
            // A transaction SQLite already rolled back itself has nothing left to undo.
        }
        throw;
    }
}

const std::string& RecordColumns = JournalColumns::record();

// The layout of the file, kept in SQLite's user_version. Each change of the layout is one more
// step below, so a journal of any earlier program opens with every row it holds.
constexpr int SchemaVersion = 4;

void createFirstLayout(JournalConnection& connection) {
    connection.execute("CREATE TABLE journal ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "time TEXT NOT NULL, operation TEXT NOT NULL, clerk TEXT NOT NULL, "
                       "community TEXT NOT NULL, household TEXT NOT NULL, "
                       "months INTEGER NOT NULL, amount INTEGER NOT NULL, "
                       "pay_type INTEGER NOT NULL, card_response TEXT NOT NULL, "
                       "payment_id TEXT NOT NULL, "
                       "outcome TEXT NOT NULL DEFAULT 'pending', "
                       "service_id TEXT NOT NULL DEFAULT '', "
                       "outcome_text TEXT NOT NULL DEFAULT '', "
                       "completed_at TEXT NOT NULL DEFAULT '')");
}

// The bill barcode a payment was for: the service knows a scanned bill by it.
void addBarcode(JournalConnection& connection) {
    connection.execute("ALTER TABLE journal ADD COLUMN barcode TEXT NOT NULL DEFAULT ''");
}

// The other-fee items a payment was for: without them an unknown outcome cannot be checked.
void addItems(JournalConnection& connection) {
    connection.execute("ALTER TABLE journal ADD COLUMN items TEXT NOT NULL DEFAULT ''");
}

// The day close's rows and the hash chain. The rows already there stay unchained; the chain starts
// with the first row written after this step, and chain_start remembers where, so that an
// unchained row after it shows as put in from outside.
void addDayCloseAndChain(JournalConnection& connection) {
    for (const char* column :
         {"about INTEGER NOT NULL DEFAULT 0", "note TEXT NOT NULL DEFAULT ''",
          "unit INTEGER NOT NULL DEFAULT 0", "quantity INTEGER NOT NULL DEFAULT 0",
          "link_seq INTEGER", "link_prev TEXT NOT NULL DEFAULT ''", "hash TEXT NOT NULL DEFAULT ''",
          "completion_seq INTEGER", "completion_prev TEXT NOT NULL DEFAULT ''",
          "completion_hash TEXT NOT NULL DEFAULT ''"})
        connection.execute(std::string("ALTER TABLE journal ADD COLUMN ") + column);
    for (const char* index :
         {"journal_time ON journal (time)", "journal_about ON journal (about)",
          "journal_link ON journal (link_seq)", "journal_completion ON journal (completion_seq)"})
        connection.execute(std::string("CREATE INDEX ") + index);
    connection.execute("CREATE TABLE chain_start (first_id INTEGER NOT NULL)");
    connection.execute("INSERT INTO chain_start SELECT COALESCE(MAX(id), 0) + 1 FROM journal");
}

// Step i takes the file from layout i to layout i + 1.
constexpr std::array<void (*)(JournalConnection&), SchemaVersion> LayoutSteps{
    createFirstLayout, addBarcode, addItems, addDayCloseAndChain};

int64_t storedVersion(JournalConnection& connection) {
    {
        Rows version = connection.select("PRAGMA user_version");
        const int64_t stored = version.next() ? version.integer(0) : 0;
        if (stored != 0)
            return stored;
    }
    // The first journals kept no version: a journal table there has the first layout.
    Rows table =
        connection.select("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'journal'");
    return table.next() ? 1 : 0;
}

// Brings the file to the layout of this program in one transaction: another program opening the
// same file waits, and a step cut short leaves the file as it was.
void migrate(JournalConnection& connection, const QString& filePath) {
    inTransaction(connection, [&] {
        const int64_t stored = storedVersion(connection);
        if (stored > SchemaVersion)
            throw std::runtime_error(
                QStringLiteral("Payment journal: %1 was written by a newer program (layout %2)")
                    .arg(filePath)
                    .arg(stored)
                    .toStdString());
        for (int64_t step = stored; step < SchemaVersion; ++step)
            LayoutSteps.at(size_t(step))(connection);
        if (stored != SchemaVersion)
            connection.execute("PRAGMA user_version = " + std::to_string(SchemaVersion));
    });
}

// The journal's times are read by position; anything else is an invalid time.
QDateTime timeOf(const QString& text) {
    QDate date;
    QTime time;
    return readJournalStamp(QStringView(text), date, time) ? QDateTime(date, time) : QDateTime();
}

JournalRecord readRecord(const Rows& row) {
    JournalRecord record;
    record.id = row.integer(0);
    record.time = timeOf(textOf(row, 1));
    record.entry.operation = JournalNames::operationOf(row.text(2));
    record.entry.clerk = textOf(row, 3);
    record.entry.community = textOf(row, 4);
    record.entry.household = textOf(row, 5);
    record.entry.months = int(row.integer(6));
    record.entry.amount = row.integer(7);
    record.entry.payType = int(row.integer(8));
    record.entry.cardResponse = textOf(row, 9);
    record.entry.paymentId = textOf(row, 10);
    record.outcome = JournalNames::outcomeOf(row.text(11));
    record.serviceId = textOf(row, 12);
    record.outcomeText = textOf(row, 13);
    record.completedAt = timeOf(textOf(row, 14));
    record.entry.barcode = textOf(row, 15);
    record.entry.items = textOf(row, 16);
    record.entry.about = row.integer(17);
    record.entry.note = textOf(row, 18);
    record.entry.unit = row.integer(19);
    record.entry.quantity = row.integer(20);
    return record;
}

QList<JournalRecord> readRecords(Rows rows) {
    QList<JournalRecord> records;
    while (rows.next())
        records.append(readRecord(rows));
    return records;
}

struct ChainLink {
    int64_t sequence = 0;
    QByteArray hash;
};

// The last write chained so far; sequence 0 and no hash before the first.
ChainLink chainHead(JournalConnection& connection) {
    Rows head = connection.select(
        "SELECT seq, link FROM (SELECT link_seq AS seq, hash AS link FROM journal "
        "WHERE link_seq = (SELECT MAX(link_seq) FROM journal) "
        "UNION ALL SELECT completion_seq, completion_hash FROM journal "
        "WHERE completion_seq = (SELECT MAX(completion_seq) FROM journal)) "
        "ORDER BY seq DESC LIMIT 1");
    if (!head.next())
        return {};
    return {head.integer(0), head.text(1).toByteArray()};
}

// Chains the row's own write (or its completion) after the last write, inside the write's
// transaction. The row's columns are hashed as SQLite gives them as text, as the day close
// reads them back.
void chainWrite(JournalConnection& connection, LinkHasher& hasher, int64_t id, bool completion) {
    const ChainLink head = chainHead(connection);
    const int64_t sequence = head.sequence + 1;
    LinkHasher::HexHash hex;
    {
        Rows row = connection.select(
            "SELECT " + JournalColumns::chained() + " FROM journal WHERE id = ?", {id});
        if (!row.next())
            throw std::runtime_error("Payment journal: no record " + std::to_string(id));
        JournalColumns::RowTexts texts;
        for (size_t column = 0; column < texts.size(); ++column)
            texts.at(column) = row.text(int(column));
        hex = hasher.hash(head.hash, sequence,
                          completion ? JournalColumns::completionContent(texts)
                                     : JournalColumns::writtenContent(texts, false));
    }
    const QByteArrayView hash(hex.data(), qsizetype(hex.size()));
    connection.execute(completion ? "UPDATE journal SET completion_seq = ?, completion_prev = ?, "
                                    "completion_hash = ? WHERE id = ?"
                                  : "UPDATE journal SET link_seq = ?, link_prev = ?, hash = ? "
                                    "WHERE id = ?",
                       {sequence, QByteArrayView(head.hash), hash, id});
}

} // namespace

QString PaymentJournal::pathIn(const QString& programFolder) {
    return QDir(programFolder).filePath(QLatin1String(FileName));
}

PaymentJournal::PaymentJournal(const QString& filePath, const Clock& clock)
    : m_connection(std::make_unique<JournalConnection>(filePath))
    , m_clock(clock)
    , m_hasher(std::make_unique<LinkHasher>()) {
    // Write-ahead log with a full sync on every commit: a commit that returned is on disk, and a
    // write cut short by a crash is rolled back when the file is next opened.
    m_connection->execute("PRAGMA journal_mode=WAL");
    m_connection->execute("PRAGMA synchronous=FULL");
    migrate(*m_connection, filePath);
}

PaymentJournal::~PaymentJournal() = default;

int64_t PaymentJournal::begin(const JournalEntry& entry) {
    return insert(entry, JournalOutcome::Pending, {});
}

int64_t PaymentJournal::unpostedCardCharge(JournalEntry entry, const QString& reason) {
    entry.operation = JournalOperation::UnpostedCardCharge;
    return insert(entry, JournalOutcome::Unknown, reason);
}

int64_t PaymentJournal::insert(const JournalEntry& entry, JournalOutcome outcome,
                               const QString& outcomeText) {
    int64_t id = 0;
    inTransaction(*m_connection, [&] { id = insertChained(entry, outcome, outcomeText); });
    return id;
}

int64_t PaymentJournal::insertChained(const JournalEntry& entry, JournalOutcome outcome,
                                      const QString& outcomeText) {
    const QByteArray now = m_clock.now().toString(QLatin1String(TimeFormat)).toUtf8();
    m_connection->execute(
        "INSERT INTO journal (time, operation, clerk, community, household, barcode, items, "
        "months, amount, pay_type, card_response, payment_id, about, note, unit, quantity, "
        "outcome, outcome_text, completed_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {now, JournalNames::operation(entry.operation).toUtf8(), entry.clerk.toUtf8(),
         entry.community.toUtf8(), entry.household.toUtf8(), entry.barcode.toUtf8(),
         entry.items.toUtf8(), int64_t(entry.months), int64_t(entry.amount), int64_t(entry.payType),
         entry.cardResponse.toUtf8(), entry.paymentId.toUtf8(), int64_t(entry.about),
         entry.note.toUtf8(), int64_t(entry.unit), int64_t(entry.quantity),
         JournalNames::outcome(outcome).toUtf8(), outcomeText.toUtf8(),
         outcome == JournalOutcome::Pending ? QByteArrayView("") : QByteArrayView(now)});
    const int64_t id = m_connection->lastInsertId();
    chainWrite(*m_connection, *m_hasher, id, false);
    return id;
}

int64_t PaymentJournal::append(const JournalEntry& entry, JournalOutcome outcome,
                               const QString& outcomeText) {
    if (outcome == JournalOutcome::Pending || outcome == JournalOutcome::Unknown)
        throw std::invalid_argument("Payment journal: a row that asks nothing is complete");
    return insert(entry, outcome, outcomeText);
}

int64_t PaymentJournal::appendGroup(const JournalEntry& head, QList<JournalEntry> members) {
    int64_t id = 0;
    inTransaction(*m_connection, [&] {
        id = insertChained(head, JournalOutcome::Recorded, {});
        for (JournalEntry& member : members) {
            member.about = id;
            insertChained(member, JournalOutcome::Recorded, {});
        }
    });
    return id;
}

void PaymentJournal::accepted(int64_t id, const QString& serviceId) {
    complete(id, JournalOutcome::Accepted, serviceId, {});
}

void PaymentJournal::refused(int64_t id, const QString& text) {
    complete(id, JournalOutcome::Refused, {}, text);
}

void PaymentJournal::unknown(int64_t id, const QString& failure) {
    complete(id, JournalOutcome::Unknown, {}, failure);
}

// A record is completed once; its first outcome stands.
void PaymentJournal::complete(int64_t id, JournalOutcome outcome, const QString& serviceId,
                              const QString& outcomeText) {
    inTransaction(*m_connection, [&] {
        const int changed = m_connection->execute(
            "UPDATE journal SET outcome = ?, service_id = ?, outcome_text = ?, completed_at = ? "
            "WHERE id = ? AND outcome = 'pending'",
            {JournalNames::outcome(outcome).toUtf8(), serviceId.toUtf8(), outcomeText.toUtf8(),
             m_clock.now().toString(QLatin1String(TimeFormat)).toUtf8(), id});
        if (changed != 1)
            throw std::runtime_error(
                QStringLiteral("Payment journal: record %1 is not waiting for its outcome")
                    .arg(id)
                    .toStdString());
        chainWrite(*m_connection, *m_hasher, id, true);
    });
}

JournalRecord PaymentJournal::record(int64_t id) const {
    const QList<JournalRecord> found = readRecords(
        m_connection->select("SELECT " + RecordColumns + " FROM journal WHERE id = ?", {id}));
    if (found.isEmpty())
        throw std::runtime_error(
            QStringLiteral("Payment journal: no record %1").arg(id).toStdString());
    return found.front();
}

QList<JournalRecord> PaymentJournal::records() const {
    return readRecords(
        m_connection->select("SELECT " + RecordColumns + " FROM journal ORDER BY id"));
}

QList<PayTypeTotal> PaymentJournal::dayTotals(const QDate& day) const {
    Rows rows = m_connection->select(
        "SELECT pay_type, COUNT(*), SUM(amount) FROM journal AS payment "
        "WHERE operation IN (?, ?) AND outcome = 'accepted' AND substr(time, 1, 10) = ? "
        "AND NOT EXISTS (SELECT 1 FROM journal AS withdrawal WHERE withdrawal.operation = ? "
        "AND withdrawal.outcome = 'accepted' AND withdrawal.payment_id = payment.service_id) "
        "GROUP BY pay_type ORDER BY pay_type",
        {JournalNames::operation(JournalOperation::FeePosting).toUtf8(),
         JournalNames::operation(JournalOperation::OtherFeePosting).toUtf8(),
         day.toString(QStringLiteral("yyyy-MM-dd")).toUtf8(),
         JournalNames::operation(JournalOperation::Cancel).toUtf8()});
    QList<PayTypeTotal> totals;
    while (rows.next())
        totals.append({int(rows.integer(0)), int(rows.integer(1)), rows.integer(2)});
    return totals;
}

QList<JournalRecord> PaymentJournal::outcomesToCheck() const {
    return readRecords(m_connection->select(
        "SELECT " + RecordColumns +
            " FROM journal WHERE outcome IN ('unknown', 'pending') AND NOT EXISTS (SELECT 1 "
            "FROM journal AS marking WHERE marking.operation = ? AND marking.about = journal.id) "
            "ORDER BY id",
        {JournalNames::operation(JournalOperation::Mark).toUtf8()}));
}

JournalDay PaymentJournal::day(const QDate& day) const {
    return JournalDayReader(*m_connection).read(day);
}

QList<JournalRecord> PaymentJournal::dayRecords(const QDate& day) const {
    return this->day(day).rows;
}

ChainReport PaymentJournal::checkChain(const QDate& day) const {
    return this->day(day).chain;
}
