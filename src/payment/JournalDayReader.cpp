#include "payment/JournalDayReader.h"

#include "payment/ChainLinks.h"
#include "payment/JournalChain.h"
#include "payment/JournalColumns.h"
#include "payment/JournalConnection.h"
#include "payment/JournalNames.h"
#include "payment/JournalStamp.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace JournalColumns;
using Rows = JournalConnection::Rows;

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

// Calls visit(sequence, previous, hash, content) for each link stored with a chained row: its
// own, then its completion's, with the columns of the hash before it and of its hash, and what
// it covers.
template <typename Visit> void forEachLink(const RowRead& row, Visit visit) {
    const bool completed = !row.isNull(CompletionSequence);
    if (!row.isNull(LinkSequence))
        visit(row.integer(LinkSequence), LinkPrevious, LinkHash,
              writtenContent(row.texts, completed));
    if (completed)
        visit(row.integer(CompletionSequence), CompletionPrevious, CompletionHash,
              completionContent(row.texts));
}

bool linkHolds(const RowRead& row, Column previous, Column hash, int64_t sequence,
               std::span<const QByteArrayView> content) {
    return JournalChain::linkHolds(row.texts[hash], row.texts[previous], sequence, content);
}

// A chained row's links, each as stored and whether its content still gives its hash. Returns
// false when a link is stored at a number that is no place in the chain, which only a change of
// the row can give.
bool addLinks(const RowRead& row, ChainLinks& links) {
    bool placed = true;
    forEachLink(row, [&](int64_t sequence, Column previous, Column hash,
                         std::span<const QByteArrayView> content) {
        placed = links.add(sequence, row.integer(Id), row.texts[previous], row.texts[hash],
                           linkHolds(row, previous, hash, sequence, content)) &&
                 placed;
    });
    return placed;
}

// Whether every link stored with a row is at a place and its content still gives its hash: the
// check of a row judged apart from its place among the others.
bool linksHold(const RowRead& row) {
    bool hold = true;
    forEachLink(row, [&](int64_t sequence, Column previous, Column hash,
                         std::span<const QByteArrayView> content) {
        hold = hold && ChainLinks::isPlace(sequence) &&
               linkHolds(row, previous, hash, sequence, content);
    });
    return hold;
}

// A row without a link of its own was written before the journal chained its rows, or put in
// from outside since.
void noteIfUnlinked(const RowRead& row, int64_t firstChained, ChainReport& report) {
    if (!row.isNull(LinkSequence))
        return;
    if (const int64_t id = row.integer(Id); id >= firstChained)
        report.note({ChainFinding::Kind::Inserted, id, 0});
    else
        ++report.unchainedRows;
}

// The lowest and highest link of the rows read so far.
struct Span {
    int64_t low = 0;
    int64_t high = 0;

    void widen(const RowRead& row, Column column) {
        const int64_t sequence = row.integer(column);
        if (row.isNull(column) || !ChainLinks::isPlace(sequence))
            return;
        low = low == 0 ? sequence : std::min(low, sequence);
        high = std::max(high, sequence);
    }
};

// Reads in one snapshot of the file: a write between two of the day's queries is not half seen.
class Snapshot {
public:
    explicit Snapshot(JournalConnection& connection)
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
    JournalConnection& m_connection;
};

// How many ids run from first to last, both in (first <= last). Ids are read from the file as
// anything else is, so this is worked out in unsigned numbers, which cannot overflow.
uint64_t idsFromTo(int64_t first, int64_t last) {
    return uint64_t(last) - uint64_t(first) + 1;
}

// The time text the day starts at, as the journal writes its times.
QByteArray dayStart(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

// A business day as the journal's time index finds it: the bounds of its times as the journal
// writes them, and how many rows it holds, with their lowest and highest id.
struct DayExtent {
    QDate date;
    QByteArray from = dayStart(date);
    QByteArray to = dayStart(date.addDays(1));
    int64_t count = 0;
    int64_t first = 0;
    int64_t last = 0;

    DayExtent(JournalConnection& connection, const QDate& day)
        : date(day) {
        Rows extent = connection.select(
            "SELECT COUNT(*), MIN(id), MAX(id) FROM journal WHERE time >= ?1 AND time < ?2",
            {from, to});
        if (extent.next() && extent.integer(0) > 0) {
            count = extent.integer(0);
            first = extent.integer(1);
            last = extent.integer(2);
        }
    }
};

// The journal numbers its rows one after another and never takes one back, so ids missing
// beside or among the day's are rows removed. The chain shows a write missing between two others;
// it cannot show the journal's last writes removed, nor the writes chained on after them, which
// the ids still show.
class RemovedIds {
public:
    explicit RemovedIds(JournalConnection& connection)
        : m_connection(connection)
        , m_lastGiven(number("SELECT seq FROM sqlite_sequence WHERE name = 'journal'")) {}

    void note(const DayExtent& day, ChainReport& report) {
        if (day.count == 0) {
            // A day with no rows left, on or after the journal's last row: were the journal's
            // last rows removed, they may have been the day's.
            Rows last =
                m_connection.select("SELECT id, time FROM journal ORDER BY id DESC LIMIT 1");
            const bool rowsLeft = last.next();
            if (!rowsLeft || last.text(1) < QByteArrayView(day.to))
                noteGap(rowsLeft ? last.integer(0) : 0, 0, report);
            return;
        }
        const int64_t count = day.count;
        const int64_t first = day.first;
        const int64_t last = day.last;
        noteGap(number("SELECT MAX(id) FROM journal WHERE id < ?1", {first}), first, report);
        // Other days' rows may stand among the day's, so the ids between are asked only when
        // the day's alone do not fill them.
        if (uint64_t(count) != idsFromTo(first, last) &&
            uint64_t(number("SELECT COUNT(*) FROM journal WHERE id BETWEEN ?1 AND ?2",
                            {first, last})) != idsFromTo(first, last)) {
            Rows ids = m_connection.select(
                "SELECT id FROM journal WHERE id BETWEEN ?1 AND ?2 ORDER BY id", {first, last});
            for (int64_t before = first; ids.next(); before = ids.integer(0))
                noteGap(before, ids.integer(0), report);
        }
        noteGap(last, number("SELECT MIN(id) FROM journal WHERE id > ?1", {last}), report);
    }

private:
    // Rows are missing between the ids after and before (0: no row before; 0: no row after, the
    // missing ones running to the last id the journal gave).
    void noteGap(int64_t after, int64_t before, ChainReport& report) const {
        if (before == 0 ? m_lastGiven > after : idsFromTo(after, before) > 2)
            report.note({ChainFinding::Kind::Removed, after, before});
    }

    // The first column of the first row, 0 when it is NULL or there is none.
    int64_t number(const std::string& sql,
                   std::initializer_list<JournalConnection::Value> values = {}) {
        Rows row = m_connection.select(sql, values);
        return row.next() ? row.integer(0) : 0;
    }

    JournalConnection& m_connection;
    int64_t m_lastGiven;
};

// The day's rows and the check of their chain.
void readRowsAndChain(JournalConnection& connection, const DayExtent& day, JournalDay& result) {
    const QByteArray& from = day.from;
    const QByteArray& to = day.to;
    const std::string inDay = "time >= ?1 AND time < ?2";
    RecordMaker records(day.date);
    RowRead values;

    int64_t firstChained = 1;
    {
        Rows start = connection.select("SELECT first_id FROM chain_start");
        if (start.next())
            firstChained = start.integer(0);
    }

    // The day's rows, each read once for its record and its links; the day's writes span the
    // range of the chain from low to high.
    ChainLinks links;
    QList<int64_t> dayIds; // ascending
    Span span;
    {
        // Room is made for every row at once (a busy day's rows moved on each growth of the list
        // cost as much as reading them), and the rows are read in the table's order between the
        // first and last id rather than looked up one by one from the index.
        if (day.count == 0)
            return;
        result.rows.reserve(day.count);
        dayIds.reserve(result.rows.capacity());
        links.reserve(result.rows.capacity());
        Rows row = connection.select("SELECT " + chained() +
                                         " FROM journal WHERE id BETWEEN ?3 AND ?4 AND "
                                         "+time >= ?1 AND +time < ?2 ORDER BY id",
                                     {from, to, day.first, day.last});
        while (row.next()) {
            values.read(row, ChainedCount);
            JournalRecord& record = result.rows.emplaceBack();
            records.fill(record, values);
            const int64_t id = record.id;
            dayIds.append(id);
            noteIfUnlinked(values, firstChained, result.chain);
            if (!addLinks(values, links))
                result.chain.note({ChainFinding::Kind::Changed, id, 0});
            span.widen(values, LinkSequence);
            span.widen(values, CompletionSequence);
        }
    }
    if (result.rows.isEmpty())
        return;

    // Marks made on later days about the day's rows. Each is shown with the day, so each is
    // checked against its own hashes; its place among its day's writes is that day's to judge.
    {
        Rows row = connection.select(
            "SELECT " + chained() + " FROM journal WHERE about BETWEEN ?3 AND ?4 AND operation = " +
                "'mark' AND NOT (" + inDay + ")",
            {from, to, dayIds.first(), dayIds.last()});
        QList<JournalRecord> marks;
        while (row.next())
            if (std::binary_search(dayIds.cbegin(), dayIds.cend(), row.integer(About))) {
                values.read(row, ChainedCount);
                records.fill(marks.emplaceBack(), values);
                noteIfUnlinked(values, firstChained, result.chain);
                if (!linksHold(values))
                    result.chain.note({ChainFinding::Kind::Changed, values.integer(Id), 0});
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
        return;

    // Other days' rows with a link within the range or one on each side of it: their ids come
    // from the two indexes of the links alone, and only those rows are read. When the day's ids
    // run without a gap, every row between its first and last is the day's and is left out in
    // the index, rather than its thousand links returned one by one only to be dropped.
    const bool dayRunsWhole = idsFromTo(dayIds.first(), dayIds.last()) == uint64_t(dayIds.size());
    const int64_t skipFrom = dayRunsWhole ? dayIds.first() : 1;
    const int64_t skipTo = dayRunsWhole ? dayIds.last() : 0;
    std::vector<int64_t> otherIds;
    for (const char* sequence : {"link_seq", "completion_seq"}) {
        Rows row = connection.select(std::string("SELECT id FROM journal WHERE ") + sequence +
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
        Rows row = connection.select("SELECT " + chained() + " FROM journal WHERE id = ?1", {id});
        if (row.next()) {
            values.read(row, ChainedCount);
            // A neighbour's link at no place is a finding of its own day's.
            addLinks(values, links);
        }
    }
    // A write beside the day's, of a row changed since, may have been the day's, the row moved
    // out of it by a change of its time: the day's stretch of the chain widens over each such
    // write, which is then judged with the day's, and the write beyond it is read.
    const auto readLinksAt = [&](int64_t sequence) {
        for (const char* column : {"link_seq", "completion_seq"}) {
            Rows row = connection.select(
                "SELECT " + chained() + " FROM journal WHERE " + column + " = ?1", {sequence});
            while (row.next()) {
                const int64_t id = row.integer(Id);
                if (std::binary_search(dayIds.cbegin(), dayIds.cend(), id) ||
                    std::binary_search(otherIds.cbegin(), otherIds.cend(), id))
                    continue; // its links are in already
                otherIds.insert(std::upper_bound(otherIds.begin(), otherIds.end(), id), id);
                values.read(row, ChainedCount);
                addLinks(values, links);
            }
        }
    };
    while (span.low > 1 && links.changedRowAt(span.low - 1))
        if (--span.low > 1)
            readLinksAt(span.low - 1);
    while (ChainLinks::isPlace(span.high + 1) && links.changedRowAt(span.high + 1))
        if (ChainLinks::isPlace(++span.high + 1))
            readLinksAt(span.high + 1);
    links.judge(
        span.low, span.high,
        [&connection] {
            Rows head =
                connection.select("SELECT MAX(COALESCE((SELECT MAX(link_seq) FROM journal), 0), "
                                  "COALESCE((SELECT MAX(completion_seq) FROM journal), 0))");
            return head.next() ? head.integer(0) : 0;
        },
        result.chain);
}

} // namespace

JournalDayReader::JournalDayReader(JournalConnection& connection)
    : m_connection(connection) {}

JournalDay JournalDayReader::read(const QDate& day) {
    const Snapshot snapshot(m_connection);
    const DayExtent extent(m_connection, day);
    JournalDay result;
    readRowsAndChain(m_connection, extent, result);
    // The chain names where a write is missing wherever it can; the ids are asked only when it
    // found nothing missing.
    if (std::none_of(result.chain.findings.cbegin(), result.chain.findings.cend(),
                     [](const ChainFinding& finding) {
                         return finding.kind == ChainFinding::Kind::Removed;
                     }))
        RemovedIds(m_connection).note(extent, result.chain);
    return result;
}
