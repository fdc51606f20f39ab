// The payment journal as anyone with an SQLite tool may have changed it: values of any kind put
// in any column of any row, rows deleted and rows copied, then the day read as the day close
// reads it. The day reads without crashing or hanging, and when the chain check calls it whole,
// every row it shows is one the program wrote and every row the program wrote that day is shown.
// (A later day's mark turned away from the day is that day's finding.)
#include "FuzzInput.h"
#include "payment/JournalColumns.h"
#include "payment/PaymentJournal.h"
#include "support/TestClock.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <cstring>

namespace {

const QDateTime Morning(QDate(2026, 12, 15), QTime(9, 0, 0));
const QDate Today = Morning.date();

JournalEntry payment(JournalOperation operation, int payType, int64_t amount) {
    JournalEntry entry;
    entry.operation = operation;
    entry.clerk = QStringLiteral("A001");
    entry.community = QStringLiteral("C01");
    entry.household = QStringLiteral("ADDR7");
    entry.months = 2;
    entry.amount = amount;
    entry.payType = payType;
    return entry;
}

JournalEntry about(JournalOperation operation, int64_t row, const QString& note) {
    JournalEntry entry;
    entry.operation = operation;
    entry.about = row;
    entry.note = note;
    return entry;
}

// Yesterday's last payment (row 1), the day's writes (rows 2 to 8: a posting, a lost reply
// completed later, a drawer kick, a cancel, a mark, a cash count with a line), and tomorrow's
// mark about the lost reply (row 9).
void writeDays(PaymentJournal& journal, TestClock& clock) {
    clock.set(Morning.addDays(-1));
    journal.accepted(journal.begin(payment(JournalOperation::FeePosting, 1, 500)), "P-0");
    clock.set(Morning);
    const int64_t cash = journal.begin(payment(JournalOperation::FeePosting, 1, 1000));
    const int64_t lost = journal.begin(payment(JournalOperation::OtherFeePosting, 5, 2600));
    journal.append(about(JournalOperation::DrawerKick, 0, QStringLiteral("收款")),
                   JournalOutcome::Refused, QStringLiteral("錢櫃未連線"));
    journal.accepted(cash, QStringLiteral("P-1"));
    journal.unknown(lost, QStringLiteral("連線錯誤"));
    journal.accepted(journal.begin(JournalEntry::aboutPayment(
                         JournalOperation::Cancel, QStringLiteral("ADDR7"), QStringLiteral("P-1"))),
                     QStringLiteral("C-1"));
    journal.append(about(JournalOperation::Mark, lost, QStringLiteral("電話確認")),
                   JournalOutcome::Refused);
    JournalEntry count = about(JournalOperation::CashCount, 0, {});
    count.amount = 2000;
    JournalEntry line = about(JournalOperation::CashCount, 0, {});
    line.unit = 1000;
    line.quantity = 3;
    line.amount = 3000;
    journal.appendGroup(count, {line});
    clock.set(Morning.addDays(1));
    journal.append(about(JournalOperation::Mark, lost, QStringLiteral("再確認")),
                   JournalOutcome::Accepted);
}

// Every field of a record, so that two reads of a day compare whole.
QString fingerprint(const JournalRecord& record) {
    const JournalEntry& entry = record.entry;
    return QStringList{QString::number(record.id),
                       record.time.toString(Qt::ISODate),
                       QString::number(int(entry.operation)),
                       entry.clerk,
                       entry.community,
                       entry.household,
                       entry.barcode,
                       entry.items,
                       QString::number(entry.months),
                       QString::number(entry.amount),
                       QString::number(entry.payType),
                       entry.cardResponse,
                       entry.paymentId,
                       QString::number(entry.about),
                       entry.note,
                       QString::number(entry.unit),
                       QString::number(entry.quantity),
                       QString::number(int(record.outcome)),
                       record.serviceId,
                       record.outcomeText,
                       record.completedAt.toString(Qt::ISODate)}
        .join(QChar(0x1f));
}

QStringList fingerprints(const JournalDay& day) {
    QStringList all;
    for (const JournalRecord& record : day.rows)
        all.append(fingerprint(record));
    return all;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

const QString WriteAheadLog = QStringLiteral("-wal");

// The journal as written, kept as the bytes of its file and of the write-ahead log the journal
// keeps open beside it, and the day as read from it untouched.
struct Written {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("Journal.sqlite"));
    QByteArray bytes;
    QByteArray log;
    QStringList day;
    QStringList ownRows; // of the rows shown, those written on the day itself

    Written() {
        TestClock clock;
        {
            PaymentJournal journal(path, clock);
            writeDays(journal, clock);
            const JournalDay read = journal.day(Today);
            FUZZ_CHECK(read.chain.whole() && read.rows.size() == 8);
            day = fingerprints(read);
            for (const JournalRecord& record : read.rows)
                if (record.time.date() == Today)
                    ownRows.append(fingerprint(record));
        }
        bytes = contentOf(path);
        log = contentOf(path + WriteAheadLog);
    }
};

const Written& written() {
    static const Written made;
    return made;
}

// The fuzzer's bytes read as a few changes an outside tool makes, each a byte naming what it
// does, a row and a column, then the value.
class Changes {
public:
    explicit Changes(const QByteArray& bytes)
        : m_bytes(bytes) {}

    bool atEnd() const { return m_at >= m_bytes.size(); }
    uint8_t byte() { return atEnd() ? 0 : uint8_t(m_bytes.at(m_at++)); }

    QVariant value() {
        switch (byte() % 5) {
        case 0:
            return QVariant(QMetaType::fromType<qlonglong>());
        case 1:
            return qlonglong(number());
        case 2:
            return QString::fromUtf8(text());
        case 3: {
            double real = 0;
            const uint64_t bits = number();
            std::memcpy(&real, &bits, sizeof real);
            return real;
        }
        default:
            return text();
        }
    }

private:
    uint64_t number() {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = value << 8 | byte();
        return value;
    }

    QByteArray text() {
        const int size = byte() % 24;
        const QByteArray part = m_bytes.mid(m_at, size);
        m_at += size;
        return part;
    }

    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

// Returns how many rows the changes touched.
int change(QSqlDatabase& database, const QByteArray& bytes) {
    static const QStringList columns =
        QString::fromStdString(JournalColumns::chained()).split(QStringLiteral(", "));
    Changes changes(bytes);
    int touched = 0;
    for (int made = 0; made < 4 && !changes.atEnd(); ++made) {
        const uint8_t what = changes.byte();
        const qlonglong row = changes.byte() % 10;
        QSqlQuery query(database);
        switch (what % 3) {
        case 0:
            query.prepare(QStringLiteral("UPDATE journal SET %1 = ? WHERE id = ?")
                              .arg(columns.at(changes.byte() % columns.size())));
            query.addBindValue(changes.value());
            break;
        case 1:
            query.prepare(QStringLiteral("DELETE FROM journal WHERE id = ?"));
            break;
        default:
            query.prepare(
                QStringLiteral("INSERT INTO journal SELECT (SELECT MAX(id) + 1 FROM journal), %1 "
                               "FROM journal WHERE id = ?")
                    .arg(columns.mid(1).join(QStringLiteral(", "))));
            break;
        }
        query.addBindValue(row);
        if (query.exec()) // a change SQLite refuses is simply not made
            touched += query.numRowsAffected();
    }
    return touched;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Written& original = written();
    static const QString path = original.folder.filePath(QStringLiteral("Changed.sqlite"));
    QFile::remove(path + QStringLiteral("-shm"));
    writeFile(path, original.bytes);
    writeFile(path + WriteAheadLog, original.log);
    int touched = 0;
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outside"));
        database.setDatabaseName(path);
        FUZZ_CHECK(database.open());
        touched = change(database, fuzzBytes(data, size));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outside"));

    const TestClock clock(Morning.addDays(2));
    try {
        const PaymentJournal journal(path, clock);
        const JournalDay day = journal.day(Today);
        FUZZ_CHECK(touched > 0 || day.chain.whole());
        if (day.chain.whole()) {
            const QStringList shown = fingerprints(day);
            for (const QString& row : shown)
                FUZZ_CHECK(original.day.contains(row));
            for (const QString& row : original.ownRows)
                FUZZ_CHECK(shown.contains(row));
        }
    } catch (const std::runtime_error&) {
        // A file the journal cannot read is reported to the clerk as such.
    }
    return 0;
}
