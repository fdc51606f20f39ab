#pragma once

#include "payment/JournalChainReport.h"
#include "payment/JournalDay.h"
#include "payment/JournalEntry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class Clock;
class JournalConnection;
class LinkHasher;

// The counter's own record of every payment, cancel and print-number request: written before
// the request goes out and completed with its outcome, so a payment is never lost or taken twice
// unnoticed. SQLite with full synchronous commits: a record is either whole on disk or not there,
// whenever the program dies.
//
// Every method throws std::runtime_error when the file cannot be written or read; the caller must
// then not send the request it was about to journal.
class PaymentJournal {
public:
    static constexpr auto FileName = "Journal.sqlite";
    // The journal of the program in the given folder.
    static QString pathIn(const QString& programFolder);

    PaymentJournal(const QString& filePath, const Clock& clock);
    ~PaymentJournal();
    PaymentJournal(const PaymentJournal&) = delete;
    PaymentJournal& operator=(const PaymentJournal&) = delete;

    // Writes the entry as pending, stamped with the clock's time; returns its id.
    int64_t begin(const JournalEntry& entry);
    void accepted(int64_t id, const QString& serviceId);
    void refused(int64_t id, const QString& text);
    // The request may have reached the service: the reply was lost after sending.
    void unknown(int64_t id, const QString& failure);
    // A card sale the terminal approved and the counter did not post, for the reason given: kept
    // at once as an outcome to check, since the customer's card was charged.
    int64_t unpostedCardCharge(JournalEntry entry, const QString& reason);
    // Writes a row that asks nothing of the service (a mark, a count, a drawer kick), complete
    // as written with the outcome given; returns its id. A row is never edited afterwards: a
    // correction is one more row.
    int64_t append(const JournalEntry& entry, JournalOutcome outcome = JournalOutcome::Recorded,
                   const QString& outcomeText = {});
    // Writes a head row and its members, each about the head, all or none; returns the head's id.
    int64_t appendGroup(const JournalEntry& head, QList<JournalEntry> members);

    JournalRecord record(int64_t id) const;
    QList<JournalRecord> records() const;
    // Accepted fee and other-fee payments of the day, less those cancelled afterwards, per pay
    // type in ascending order.
    QList<PayTypeTotal> dayTotals(const QDate& day) const;
    // What the clerk still has to check with the service: unknown outcomes, unposted card
    // charges, and pending requests that a stopped program never completed, that no mark has
    // settled yet. Oldest first.
    QList<JournalRecord> outcomesToCheck() const;
    // The day's rows and its chain check from one read.
    JournalDay day(const QDate& day) const;
    // The rows begun on the day, and the marks made on later days about them; by id.
    QList<JournalRecord> dayRecords(const QDate& day) const;
    // Checks the hash chain over every write of the day's rows: each link against its content
    // and the link before it, and no link missing or added around them.
    ChainReport checkChain(const QDate& day) const;

private:
    int64_t insert(const JournalEntry& entry, JournalOutcome outcome, const QString& outcomeText);
    // Inside a transaction already begun.
    int64_t insertChained(const JournalEntry& entry, JournalOutcome outcome,
                          const QString& outcomeText);
    void complete(int64_t id, JournalOutcome outcome, const QString& serviceId,
                  const QString& outcomeText);

    // Writes and reads alike, the day close's included.
    std::unique_ptr<JournalConnection> m_connection;
    const Clock& m_clock;
    std::unique_ptr<LinkHasher> m_hasher;
};
