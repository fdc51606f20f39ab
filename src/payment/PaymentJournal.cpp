#include "payment/PaymentJournal.h"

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

constexpr std::array<std::pair<JournalOperation, const char*>, 5> OperationNames{{
    {JournalOperation::FeePosting, "fee posting"},
    {JournalOperation::OtherFeePosting, "other-fee posting"},
    {JournalOperation::Cancel, "cancel"},
    {JournalOperation::PrintNumber, "print number"},
    {JournalOperation::UnpostedCardCharge, "unposted card charge"},
}};

constexpr std::array<std::pair<JournalOutcome, const char*>, 4> OutcomeNames{{
    {JournalOutcome::Pending, "pending"},
    {JournalOutcome::Accepted, "accepted"},
    {JournalOutcome::Refused, "refused"},
    {JournalOutcome::Unknown, "unknown"},
}};

template <typename Value, size_t N>
QString nameOf(const std::array<std::pair<Value, const char*>, N>& names, Value value) {
    for (const auto& [candidate, name] : names)
        if (candidate == value)
            return QString::fromLatin1(name);
    return {};
}

template <typename Value, size_t N>
Value valueOf(const std::array<std::pair<Value, const char*>, N>& names, const QString& text) {
    for (const auto& [value, name] : names)
        if (text == QLatin1String(name))
            return value;
    throw std::runtime_error("Payment journal: unreadable value " + text.toStdString());
}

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
    if (!query.prepare(sql))
        fail(QStringLiteral("prepare"), query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        fail(QStringLiteral("execute"), query.lastError());
    return query;
}

const QString RecordColumns = QStringLiteral(
    "id, time, operation, clerk, community, household, months, amount, pay_type, card_response, "
    "payment_id, outcome, service_id, outcome_text, completed_at, barcode, items");

// The layout of the file, kept in SQLite's user_version. Each change of the layout is one more
// step below, so a journal of any earlier program opens with every row it holds.
constexpr int SchemaVersion = 3;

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

// Step i takes the file from layout i to layout i + 1.
constexpr std::array<void (*)(const QSqlDatabase&), SchemaVersion> LayoutSteps{
    createFirstLayout, addBarcode, addItems};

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
    run(database, QStringLiteral("BEGIN IMMEDIATE"));
    try {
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
        run(database, QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

JournalRecord readRecord(const QSqlQuery& query) {
    JournalRecord record;
    record.id = query.value(0).toLongLong();
    record.time = QDateTime::fromString(query.value(1).toString(), QLatin1String(TimeFormat));
    record.entry.operation = valueOf(OperationNames, query.value(2).toString());
    record.entry.clerk = query.value(3).toString();
    record.entry.community = query.value(4).toString();
    record.entry.household = query.value(5).toString();
    record.entry.months = query.value(6).toInt();
    record.entry.amount = query.value(7).toLongLong();
    record.entry.payType = query.value(8).toInt();
    record.entry.cardResponse = query.value(9).toString();
    record.entry.paymentId = query.value(10).toString();
    record.outcome = valueOf(OutcomeNames, query.value(11).toString());
    record.serviceId = query.value(12).toString();
    record.outcomeText = query.value(13).toString();
    record.completedAt =
        QDateTime::fromString(query.value(14).toString(), QLatin1String(TimeFormat));
    record.entry.barcode = query.value(15).toString();
    record.entry.items = query.value(16).toString();
    return record;
}

QList<JournalRecord> readRecords(QSqlQuery query) {
    QList<JournalRecord> records;
    while (query.next())
        records.append(readRecord(query));
    return records;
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
    , m_clock(clock) {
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
    const QString now = m_clock.now().toString(QLatin1String(TimeFormat));
    const QSqlQuery query =
        run(QSqlDatabase::database(m_connection, false),
            QStringLiteral("INSERT INTO journal (time, operation, clerk, community, household, "
                           "barcode, items, months, amount, pay_type, card_response, payment_id, "
                           "outcome, outcome_text, completed_at) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {now, nameOf(OperationNames, entry.operation), text(entry.clerk), text(entry.community),
             text(entry.household), text(entry.barcode), text(entry.items), entry.months,
             qint64(entry.amount), entry.payType, text(entry.cardResponse), text(entry.paymentId),
             nameOf(OutcomeNames, outcome), text(outcomeText),
             outcome == JournalOutcome::Pending ? QStringLiteral("") : now});
    return query.lastInsertId().toLongLong();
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
    const QSqlQuery query =
        run(QSqlDatabase::database(m_connection, false),
            QStringLiteral("UPDATE journal SET outcome = ?, service_id = ?, outcome_text = ?, "
                           "completed_at = ? WHERE id = ? AND outcome = 'pending'"),
            {nameOf(OutcomeNames, outcome), text(serviceId), text(outcomeText),
             m_clock.now().toString(QLatin1String(TimeFormat)), qint64(id)});
    if (query.numRowsAffected() != 1)
        throw std::runtime_error(
            QStringLiteral("Payment journal: record %1 is not waiting for its outcome")
                .arg(id)
                .toStdString());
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
        {nameOf(OperationNames, JournalOperation::FeePosting),
         nameOf(OperationNames, JournalOperation::OtherFeePosting),
         day.toString(QStringLiteral("yyyy-MM-dd")),
         nameOf(OperationNames, JournalOperation::Cancel)});
    QList<PayTypeTotal> totals;
    while (query.next())
        totals.append(
            {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toLongLong()});
    return totals;
}

QList<JournalRecord> PaymentJournal::outcomesToCheck() const {
    return readRecords(run(QSqlDatabase::database(m_connection, false),
                           QStringLiteral("SELECT %1 FROM journal WHERE outcome IN "
                                          "('unknown', 'pending') ORDER BY id")
                               .arg(RecordColumns)));
}
