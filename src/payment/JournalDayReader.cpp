#include "payment/JournalDayReader.h"

#include "payment/ChainLinks.h"
#include "payment/JournalChain.h"
#include "payment/JournalColumns.h"
#include "payment/JournalNames.h"
#include "payment/JournalReadConnection.h"
#include "payment/JournalStamp.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace JournalColumns;
using Rows = JournalReadConnection::Rows;

// The columns the table declares INTEGER. Any other column holds text or NULL, which read as
// text alike, so only these are asked what they hold.
constexpr bool isNumeric(int column) {
    switch (column) {
    case Id:
    case Months:
    case Amount:
    case PayType:
    case About:
    case Unit:
    case Quantity:
    case LinkSequence:
    case CompletionSequence:
        return true;
    default:
        return false;
    }
}

// A row's columns as the chain hashes them: text, numbers as their digits, NULL as nothing;
// each column is asked of SQLite once. One is kept for row after row: setting its arrays up
// afresh for each row cost as much as reading the row's numbers.
class RowRead {
public:
    RowRead() = default;
    // The row's first columns; the others keep what an earlier row had.
    void read(const Rows& row, int columns) {
        for (int column = 0; column < columns; ++column) {
            const auto at = size_t(column);
            if (!isNumeric(column)) {
                texts.at(at) = row.text(column);
                continue;
            }
            const Rows::Field field = row.field(column);
            m_nulls.at(at) = field.kind == Rows::Kind::Null;
            m_integers.at(at) = field.integer;
            if (field.kind == Rows::Kind::Integer) {
                const auto end =
                    std::to_chars(m_digits.at(at).begin(), m_digits.at(at).end(), field.integer)
                        .ptr;
                texts.at(at) = QByteArrayView(m_digits.at(at).data(), end - m_digits.at(at).data());
            } else {
                texts.at(at) = field.text;
            }
        }
    }
    RowRead(const RowRead&) = delete;
    RowRead& operator=(const RowRead&) = delete;

    // Of the numeric columns read.
    int64_t integer(Column column) const { return m_integers.at(column); }
    bool isNull(Column column) const { return m_nulls.at(column); }

    RowTexts texts;

private:
    std::array<int64_t, ChainedCount> m_integers{};
    std::array<bool, ChainedCount> m_nulls{};
    std::array<std::array<char, 20>, ChainedCount> m_digits;
};

// Makes the day's records. The C library looks at the zone file each time it works out a local
// time's offset from UTC, which costs more than the rest of reading a row: the day's offset is
// worked out once and used when it is the same at both ends of the day. A text with the same
// bytes as the row before had in the same column is shared with it, as is a time seen just
// before.
class RecordMaker {
public:
    explicit RecordMaker(const QDate& day)
        : m_day(day)
        , m_offset(QDateTime(day, QTime(0, 0)).offsetFromUtc())
        , m_sameAllDay(QDateTime(day, QTime(23, 59, 59)).offsetFromUtc() == m_offset) {}

    // Fills a record made in its place in the list, rather than moving a finished one there.
    void fill(JournalRecord& record, const RowRead& row) {
        record.id = row.integer(Id);
        record.time = time(row.texts[Time]);
        record.entry.operation = JournalNames::operationOf(row.texts[Operation]);
        record.entry.clerk = text(row, Clerk);
        record.entry.community = text(row, Community);
        record.entry.household = text(row, Household);
        record.entry.months = int(row.integer(Months));
        record.entry.amount = row.integer(Amount);
        record.entry.payType = int(row.integer(PayType));
        record.entry.cardResponse = text(row, CardResponse);
        record.entry.paymentId = text(row, PaymentId);
        record.outcome = JournalNames::outcomeOf(row.texts[Outcome]);
        record.serviceId = text(row, ServiceId);
        record.outcomeText = text(row, OutcomeText);
        record.completedAt = time(row.texts[CompletedAt]);
        record.entry.barcode = text(row, Barcode);
        record.entry.items = text(row, Items);
        record.entry.about = row.integer(About);
        record.entry.note = text(row, Note);
        record.entry.unit = row.integer(Unit);
        record.entry.quantity = row.integer(Quantity);
    }

private:
    QString text(const RowRead& row, Column column) {
        const QByteArrayView bytes = row.texts[column];
        std::string& lastBytes = m_lastBytes.at(column);
        QString& last = m_lastTexts.at(column);
        if (!sameBytes(bytes, lastBytes)) {
            lastBytes.assign(bytes.data(), size_t(bytes.size()));
            last = QString::fromUtf8(bytes);
        }
        return last;
    }

    // Compared in place: most columns are empty, or hold what the row before held, and an
    // out-of-line comparison cost as much as the rest of making their texts.
    static bool sameBytes(QByteArrayView bytes, const std::string& last) {
        return size_t(bytes.size()) == last.size() &&
               (last.empty() || std::memcmp(bytes.data(), last.data(), last.size()) == 0);
    }

    // "yyyy-MM-dd HH:mm:ss"; anything else is an invalid time.
    QDateTime time(QByteArrayView text) {
        if (text.size() != qsizetype(m_lastTimeText.size()))
            return parsed(text);
        if (std::memcmp(text.data(), m_lastTimeText.data(), m_lastTimeText.size()) != 0) {
            std::copy(text.begin(), text.end(), m_lastTimeText.begin());
            m_lastTime = parsed(text);
        }
        return m_lastTime;
    }

    QDateTime parsed(QByteArrayView text) const {
        QDate date;
        QTime time;
        if (!readJournalStamp(text, date, time))
            return {};
        if (m_sameAllDay && date == m_day)
            return QDateTime(date, time, Qt::OffsetFromUTC, m_offset);
        return QDateTime(date, time);
    }

    QDate m_day;
    int m_offset;
    bool m_sameAllDay;
    std::array<std::string, ChainedCount> m_lastBytes;
    std::array<QString, ChainedCount> m_lastTexts;
    std::array<char, 19> m_lastTimeText{}; // none yet: no time is all zero bytes
    QDateTime m_lastTime;
};

// A chained row's links, each as stored and whether its content still gives its hash.
void addLinks(const RowRead& row, ChainLinks& links) {
    const RowTexts& texts = row.texts;
    const bool completed = !row.isNull(CompletionSequence);
    if (!row.isNull(LinkSequence)) {
        const int64_t sequence = row.integer(LinkSequence);
        links.add(sequence, row.integer(Id), texts[LinkPrevious], texts[LinkHash],
                  JournalChain::linkHolds(texts[LinkHash], texts[LinkPrevious], sequence,
                                          writtenContent(texts, completed)));
    }
    if (completed) {
        const int64_t sequence = row.integer(CompletionSequence);
        links.add(sequence, row.integer(Id), texts[CompletionPrevious], texts[CompletionHash],
                  JournalChain::linkHolds(texts[CompletionHash], texts[CompletionPrevious],
                                          sequence, completionContent(texts)));
    }
}

// The lowest and highest link of the rows read so far.
struct Span {
    int64_t low = 0;
    int64_t high = 0;

    void widen(const RowRead& row, Column column) {
        if (row.isNull(column))
            return;
        const int64_t sequence = row.integer(column);
        low = low == 0 ? sequence : std::min(low, sequence);
        high = std::max(high, sequence);
    }
};

// Reads in one snapshot of the file: a write between two of the day's queries is not half seen.
class Snapshot {
public:
    explicit Snapshot(JournalReadConnection& connection)
        : m_connection(connection) {
        m_connection.select("BEGIN").next();
    }
    ~Snapshot() {
        try {
            m_connection.select("COMMIT").next();
        } catch (const std::runtime_error&) {
            // Nothing was written; the next read begins afresh or reports the file.
        }
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

private:
    JournalReadConnection& m_connection;
};

} // namespace

JournalDayReader::JournalDayReader(JournalReadConnection& connection)
    : m_connection(connection) {}

JournalDay JournalDayReader::read(const QDate& day) {
    const QByteArray from = day.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    const QByteArray to = day.addDays(1).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    const std::string inDay = "time >= ?1 AND time < ?2";
    RecordMaker records(day);
    RowRead values;
    const Snapshot snapshot(m_connection);
    JournalDay result;

    int64_t firstChained = 1;
    {
        Rows start = m_connection.select("SELECT first_id FROM chain_start");
        if (start.next())
            firstChained = start.integer(0);
    }

    // The day's rows, each read once for its record and its links; the day's writes span the
    // range of the chain from low to high.
    ChainLinks links;
    QList<int64_t> dayIds; // ascending
    Span span;
    {
        // The day's count and first and last id from the time index alone. Room is made for
        // every row at once (a busy day's rows moved on each growth of the list cost as much as
        // reading them), and the rows are read in the table's order between the two ids rather
        // than looked up one by one from the index.
        Rows extent = m_connection.select(
            "SELECT COUNT(*), MIN(id), MAX(id) FROM journal WHERE " + inDay, {from, to});
        if (!extent.next() || extent.integer(0) == 0)
            return result;
        result.rows.reserve(extent.integer(0));
        dayIds.reserve(result.rows.capacity());
        links.reserve(result.rows.capacity());
        Rows row = m_connection.select("SELECT " + chained() +
                                           " FROM journal WHERE id BETWEEN ?3 AND ?4 AND "
                                           "+time >= ?1 AND +time < ?2 ORDER BY id",
                                       {from, to, extent.integer(1), extent.integer(2)});
        while (row.next()) {
            values.read(row, ChainedCount);
            JournalRecord& record = result.rows.emplaceBack();
            records.fill(record, values);
            const int64_t id = record.id;
            dayIds.append(id);
            if (values.isNull(LinkSequence)) {
                if (id >= firstChained)
                    result.chain.findings.append({ChainFinding::Kind::Inserted, id, 0});
                else
                    ++result.chain.unchainedRows;
            }
            addLinks(values, links);
            span.widen(values, LinkSequence);
            span.widen(values, CompletionSequence);
        }
    }
    if (result.rows.isEmpty())
        return result;

    // Marks made on later days about the day's rows.
    {
        Rows row = m_connection.select(
            "SELECT " + record() + " FROM journal WHERE about BETWEEN ?3 AND ?4 AND operation = " +
                "'mark' AND NOT (" + inDay + ")",
            {from, to, dayIds.first(), dayIds.last()});
        QList<JournalRecord> marks;
        while (row.next())
            if (std::binary_search(dayIds.cbegin(), dayIds.cend(), row.integer(About))) {
                values.read(row, Quantity + 1);
                records.fill(marks.emplaceBack(), values);
            }
        if (!marks.isEmpty()) {
            result.rows.append(marks);
            std::stable_sort(result.rows.begin(), result.rows.end(),
                             [](const JournalRecord& left, const JournalRecord& right) {
                                 return left.id < right.id;
                             });
        }
    }
    if (span.low == 0)
        return result;

    // Other days' rows with a link within the range or one on each side of it: their ids come
    // from the two indexes of the links alone, and only those rows are read. When the day's ids
    // run without a gap, every row between its first and last is the day's and is left out in
    // the index, rather than its thousand links returned one by one only to be dropped.
    const bool dayRunsWhole = dayIds.last() - dayIds.first() + 1 == dayIds.size();
    const int64_t skipFrom = dayRunsWhole ? dayIds.first() : 1;
    const int64_t skipTo = dayRunsWhole ? dayIds.last() : 0;
    std::vector<int64_t> otherIds;
    for (const char* sequence : {"link_seq", "completion_seq"}) {
        Rows row = m_connection.select(std::string("SELECT id FROM journal WHERE ") + sequence +
                                           " BETWEEN ?1 AND ?2 AND id NOT BETWEEN ?3 AND ?4",
                                       {span.low - 1, span.high + 1, skipFrom, skipTo});
        while (row.next()) {
            const int64_t id = row.integer(0);
            if (!std::binary_search(dayIds.cbegin(), dayIds.cend(), id))
                otherIds.push_back(id);
        }
    }
    std::sort(otherIds.begin(), otherIds.end());
    otherIds.erase(std::unique(otherIds.begin(), otherIds.end()), otherIds.end());
    for (const int64_t id : otherIds) {
        Rows row = m_connection.select("SELECT " + chained() + " FROM journal WHERE id = ?1", {id});
        if (row.next()) {
            values.read(row, ChainedCount);
            addLinks(values, links);
        }
    }
    links.judge(
        span.low, span.high,
        [this] {
            Rows head =
                m_connection.select("SELECT MAX(COALESCE((SELECT MAX(link_seq) FROM journal), 0), "
                                    "COALESCE((SELECT MAX(completion_seq) FROM journal), 0))");
            return head.next() ? head.integer(0) : 0;
        },
        result.chain);
    return result;
}
