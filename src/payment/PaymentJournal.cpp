#include "payment/PaymentJournal.h"

#include "payment/JournalColumns.h"
#include "payment/JournalDayReader.h"
#include "payment/JournalNames.h"
#include "payment/JournalReadConnection.h"
#include "payment/JournalStamp.h"
#include "payment/LinkHasher.h"
#include "platform/sys/Clock.h"

#include <QAtomicInteger>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <array>
#include <stdexcept>
#include <utility>

namespace {

constexpr auto TimeFormat = "yyyy-MM-dd HH:mm:ss";

// Qt binds a null text as SQL NULL; the journal keeps absent texts as empty ones.
QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

[[noreturn]] void fail(const QString& step, const QSqlError& error) {
    throw std::runtime_error(
        QStringLiteral("Payment journal: %1: %2").arg(step, error.text()).toStdString());
}

QSqlQuery run(const QSqlDatabase& database, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(database);
    // Rows are read once, in order: without this Qt keeps a copy of every row read.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(QStringLiteral("prepare"), query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        fail(QStringLiteral("execute"), query.lastError());
    return query;
}

// Runs the work in one write transaction: another program on the same file waits, and work cut
// short leaves the file as it was.
template <typename Work> void inTransaction(const QSqlDatabase& database, Work work) {
    run(database, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
        run(database, QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

const QString RecordColumns = QString::fromStdString(JournalColumns::record());
const QString ChainedColumns = QString::fromStdString(JournalColumns::chained());

// The layout of the file, kept in SQLite's user_version. Each change of the layout is one more
// step below, so a journal of any earlier program opens with every row it holds.
constexpr int SchemaVersion = 4;

void createFirstLayout(const QSqlDatabase& database) {
    run(database,
        QStringLiteral("CREATE TABLE journal ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "time TEXT NOT NULL, operation TEXT NOT NULL, clerk TEXT NOT NULL, "
                       "community TEXT NOT NULL, household TEXT NOT NULL, "
                       "months INTEGER NOT NULL, amount INTEGER NOT NULL, "
                       "pay_type INTEGER NOT NULL, card_response TEXT NOT NULL, "
                       "payment_id TEXT NOT NULL, "
                       "outcome TEXT NOT NULL DEFAULT 'pending', "
                       "service_id TEXT NOT NULL DEFAULT '', "
                       "outcome_text TEXT NOT NULL DEFAULT '', "
                       "completed_at TEXT NOT NULL DEFAULT '')"));
}

// The bill barcode a payment was for: the service knows a scanned bill by it.
void addBarcode(const QSqlDatabase& database) {
    run(database,
        QStringLiteral("ALTER TABLE journal ADD COLUMN barcode TEXT NOT NULL DEFAULT ''"));
}

// The other-fee items a payment was for: without them an unknown outcome cannot be checked.
void addItems(const QSqlDatabase& database) {
    run(database, QStringLiteral("ALTER TABLE journal ADD COLUMN items TEXT NOT NULL DEFAULT ''"));
}

// The day close's rows and the hash chain. The rows already there stay unchained; the chain starts
// with the first row written after this step, and chain_start remembers where, so that an
// unchained row after it shows as put in from outside.
void addDayCloseAndChain(const QSqlDatabase& database) {
    for (const char* column :
         {"about INTEGER NOT NULL DEFAULT 0", "note TEXT NOT NULL DEFAULT ''",
          "unit INTEGER NOT NULL DEFAULT 0", "quantity INTEGER NOT NULL DEFAULT 0",
          "link_seq INTEGER", "link_prev TEXT NOT NULL DEFAULT ''", "hash TEXT NOT NULL DEFAULT ''",
          "completion_seq INTEGER", "completion_prev TEXT NOT NULL DEFAULT ''",
          "completion_hash TEXT NOT NULL DEFAULT ''"})
        run(database, QStringLiteral("ALTER TABLE journal ADD COLUMN ") + QLatin1String(column));
    for (const char* index :
         {"journal_time ON journal (time)", "journal_about ON journal (about)",
          "journal_link ON journal (link_seq)", "journal_completion ON journal (completion_seq)"})
        run(database, QStringLiteral("CREATE INDEX ") + QLatin1String(index));
    run(database, QStringLiteral("CREATE TABLE chain_start (first_id INTEGER NOT NULL)"));
    run(database, QStringLiteral("INSERT INTO chain_start SELECT COALESCE(MAX(id), 0) + 1 "
                                 "FROM journal"));
}

// Step i takes the file from layout i to layout i + 1.
constexpr std::array<void (*)(const QSqlDatabase&), SchemaVersion> LayoutSteps{
    createFirstLayout, addBarcode, addItems, addDayCloseAndChain};

int storedVersion(const QSqlDatabase& database) {
    QSqlQuery version = run(database, QStringLiteral("PRAGMA user_version"));
    const int stored = version.next() ? version.value(0).toInt() : 0;
    if (stored != 0)
        return stored;
    // The first journals kept no version: a journal table there has the first layout.
    QSqlQuery table = run(database, QStringLiteral("SELECT 1 FROM sqlite_master WHERE "
                                                   "type = 'table' AND name = 'journal'"));
    return table.next() ? 1 : 0;
}

// Brings the file to the layout of this program in one transaction: another program opening the
// same file waits, and a step cut short leaves the file as it was.
void migrate(const QSqlDatabase& database, const QString& filePath) {
    inTransaction(database, [&] {
        const int stored = storedVersion(database);
        if (stored > SchemaVersion)
            throw std::runtime_error(
                QStringLiteral("Payment journal: %1 was written by a newer program (layout %2)")
                    .arg(filePath)
                    .arg(stored)
                    .toStdString());
        for (int step = stored; step < SchemaVersion; ++step)
            LayoutSteps.at(size_t(step))(database);
        if (stored != SchemaVersion)
            run(database, QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
    });
}

// The journal's times are read by position; anything else is an invalid time.
QDateTime timeOf(const QString& text) {
    QDate date;
    QTime time;
    return readJournalStamp(QStringView(text), date, time) ? QDateTime(date, time) : QDateTime();
}

JournalRecord readRecord(const QSqlQuery& query) {
    JournalRecord record;
    record.id = query.value(0).toLongLong();
    record.time = timeOf(query.value(1).toString());
    record.entry.operation = JournalNames::operationOf(query.value(2).toString().toUtf8());
    record.entry.clerk = query.value(3).toString();
    record.entry.community = query.value(4).toString();
    record.entry.household = query.value(5).toString();
    record.entry.months = query.value(6).toInt();
    record.entry.amount = query.value(7).toLongLong();
    record.entry.payType = query.value(8).toInt();
    record.entry.cardResponse = query.value(9).toString();
    record.entry.paymentId = query.value(10).toString();
    record.outcome = JournalNames::outcomeOf(query.value(11).toString().toUtf8());
    record.serviceId = query.value(12).toString();
    record.outcomeText = query.value(13).toString();
    record.completedAt = timeOf(query.value(14).toString());
    record.entry.barcode = query.value(15).toString();
    record.entry.items = query.value(16).toString();
    record.entry.about = query.value(17).toLongLong();
    record.entry.note = query.value(18).toString();
    record.entry.unit = query.value(19).toLongLong();
    record.entry.quantity = query.value(20).toLongLong();
    return record;
}

QList<JournalRecord> readRecords(QSqlQuery query) {
    QList<JournalRecord> records;
    while (query.next())
        records.append(readRecord(query));
    return records;
}

struct ChainLink {
    int64_t sequence = 0;
    QString hash;
};

// The last write chained so far; sequence 0 and no hash before the first.
ChainLink chainHead(const QSqlDatabase& database) {
    QSqlQuery head = run(
        database,
        QStringLiteral("SELECT seq, link FROM (SELECT link_seq AS seq, hash AS link FROM journal "
                       "WHERE link_seq = (SELECT MAX(link_seq) FROM journal) "
                       "UNION ALL SELECT completion_seq, completion_hash FROM journal "
                       "WHERE completion_seq = (SELECT MAX(completion_seq) FROM journal)) "
                       "ORDER BY seq DESC LIMIT 1"));
    if (!head.next())
        return {};
    return {head.value(0).toLongLong(), head.value(1).toString()};
}

QSqlQuery chainedRow(const QSqlDatabase& database, int64_t id) {
    QSqlQuery row =
        run(database, QStringLiteral("SELECT %1 FROM journal WHERE id = ?").arg(ChainedColumns),
            {qint64(id)});
    if (!row.next())
        throw std::runtime_error(
            QStringLiteral("Payment journal: no record %1").arg(id).toStdString());
    return row;
}

// Chains the row's own write (or its completion) after the last write, inside the write's
// transaction.
void chainWrite(const QSqlDatabase& database, LinkHasher& hasher, int64_t id, bool completion) {
    const ChainLink head = chainHead(database);
    const QSqlQuery row = chainedRow(database, id);
    std::array<QByteArray, JournalColumns::ChainedCount> bytes;
    JournalColumns::RowTexts texts;
    for (size_t column = 0; column < bytes.size(); ++column)
        texts.at(column) = bytes.at(column) = row.value(int(column)).toString().toUtf8();
    const int64_t sequence = head.sequence + 1;
    const LinkHasher::HexHash hex =
        hasher.hash(head.hash.toUtf8(), sequence,
                    completion ? JournalColumns::completionContent(texts)
                               : JournalColumns::writtenContent(texts, false));
    const QString hash = QString::fromLatin1(hex.data(), qsizetype(hex.size()));
    run(database,
        completion ? QStringLiteral("UPDATE journal SET completion_seq = ?, completion_prev = ?, "
                                    "completion_hash = ? WHERE id = ?")
                   : QStringLiteral(
                         "UPDATE journal SET link_seq = ?, link_prev = ?, hash = ? WHERE id = ?"),
        {qint64(sequence), text(head.hash), hash, qint64(id)});
}

QString nextConnectionName() {
    static QAtomicInteger<int> counter;
    return QStringLiteral("PaymentJournal-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

QString PaymentJournal::pathIn(const QString& programFolder) {
    return QDir(programFolder).filePath(QLatin1String(FileName));
}

PaymentJournal::PaymentJournal(const QString& filePath, const Clock& clock)
    : m_connection(nextConnectionName())
    , m_path(filePath)
    , m_clock(clock)
    , m_hasher(std::make_unique<LinkHasher>()) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    database.setDatabaseName(filePath);
    try {
        if (!database.open())
            fail(QStringLiteral("open ") + filePath, database.lastError());
        // Write-ahead log with a full sync on every commit: a commit that returned is on disk,
        // and a write cut short by a crash is rolled back when the file is next opened.
        run(database, QStringLiteral("PRAGMA journal_mode=WAL"));
        run(database, QStringLiteral("PRAGMA synchronous=FULL"));
        run(database, QStringLiteral("PRAGMA busy_timeout=5000"));
        migrate(database, filePath);
    } catch (...) {
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw;
    }
}

PaymentJournal::~PaymentJournal() {
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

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
    inTransaction(QSqlDatabase::database(m_connection, false),
                  [&] { id = insertChained(entry, outcome, outcomeText); });
    return id;
}

int64_t PaymentJournal::insertChained(const JournalEntry& entry, JournalOutcome outcome,
                                      const QString& outcomeText) {
    const QString now = m_clock.now().toString(QLatin1String(TimeFormat));
    const QSqlDatabase database = QSqlDatabase::database(m_connection, false);
    const QSqlQuery query =
        run(database,
            QStringLiteral("INSERT INTO journal (time, operation, clerk, community, household, "
                           "barcode, items, months, amount, pay_type, card_response, payment_id, "
                           "about, note, unit, quantity, outcome, outcome_text, completed_at) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {now, JournalNames::operation(entry.operation), text(entry.clerk),
             text(entry.community), text(entry.household), text(entry.barcode), text(entry.items),
             entry.months, qint64(entry.amount), entry.payType, text(entry.cardResponse),
             text(entry.paymentId), qint64(entry.about), text(entry.note), qint64(entry.unit),
             qint64(entry.quantity), JournalNames::outcome(outcome), text(outcomeText),
             outcome == JournalOutcome::Pending ? QStringLiteral("") : now});
    const int64_t id = query.lastInsertId().toLongLong();
    chainWrite(database, *m_hasher, id, false);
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
    inTransaction(QSqlDatabase::database(m_connection, false), [&] {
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
    const QSqlDatabase database = QSqlDatabase::database(m_connection, false);
    inTransaction(database, [&] {
        const QSqlQuery query =
            run(database,
                QStringLiteral("UPDATE journal SET outcome = ?, service_id = ?, outcome_text = ?, "
                               "completed_at = ? WHERE id = ? AND outcome = 'pending'"),
                {JournalNames::outcome(outcome), text(serviceId), text(outcomeText),
                 m_clock.now().toString(QLatin1String(TimeFormat)), qint64(id)});
        if (query.numRowsAffected() != 1)
            throw std::runtime_error(
                QStringLiteral("Payment journal: record %1 is not waiting for its outcome")
                    .arg(id)
                    .toStdString());
        chainWrite(database, *m_hasher, id, true);
    });
}

JournalRecord PaymentJournal::record(int64_t id) const {
    const QList<JournalRecord> found = readRecords(run(
        QSqlDatabase::database(m_connection, false),
        QStringLiteral("SELECT %1 FROM journal WHERE id = ?").arg(RecordColumns), {qint64(id)}));
    if (found.isEmpty())
        throw std::runtime_error(
            QStringLiteral("Payment journal: no record %1").arg(id).toStdString());
    return found.front();
}

QList<JournalRecord> PaymentJournal::records() const {
    return readRecords(
        run(QSqlDatabase::database(m_connection, false),
            QStringLiteral("SELECT %1 FROM journal ORDER BY id").arg(RecordColumns)));
}

QList<PayTypeTotal> PaymentJournal::dayTotals(const QDate& day) const {
    QSqlQuery query = run(
        QSqlDatabase::database(m_connection, false),
        QStringLiteral(
            "SELECT pay_type, COUNT(*), SUM(amount) FROM journal AS payment "
            "WHERE operation IN (?, ?) AND outcome = 'accepted' AND substr(time, 1, 10) = ? "
            "AND NOT EXISTS (SELECT 1 FROM journal AS withdrawal WHERE withdrawal.operation = ? "
            "AND withdrawal.outcome = 'accepted' AND withdrawal.payment_id = payment.service_id) "
            "GROUP BY pay_type ORDER BY pay_type"),
        {JournalNames::operation(JournalOperation::FeePosting),
         JournalNames::operation(JournalOperation::OtherFeePosting),
         day.toString(QStringLiteral("yyyy-MM-dd")),
         JournalNames::operation(JournalOperation::Cancel)});
    QList<PayTypeTotal> totals;
    while (query.next())
        totals.append(
            {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toLongLong()});
    return totals;
}

QList<JournalRecord> PaymentJournal::outcomesToCheck() const {
    return readRecords(run(QSqlDatabase::database(m_connection, false),
                           QStringLiteral("SELECT %1 FROM journal WHERE outcome IN "
                                          "('unknown', 'pending') AND NOT EXISTS (SELECT 1 "
                                          "FROM journal AS marking WHERE marking.operation = ? "
                                          "AND marking.about = journal.id) ORDER BY id")
                               .arg(RecordColumns),
                           {JournalNames::operation(JournalOperation::Mark)}));
}

JournalDay PaymentJournal::day(const QDate& day) const {
    if (!m_reader)
        m_reader = std::make_unique<JournalReadConnection>(m_path);
    return JournalDayReader(*m_reader).read(day);
}

QList<JournalRecord> PaymentJournal::dayRecords(const QDate& day) const {
    return this->day(day).rows;
}

ChainReport PaymentJournal::checkChain(const QDate& day) const {
    return this->day(day).chain;
}
