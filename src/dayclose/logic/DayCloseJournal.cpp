/*
 * Carries the day close to and from the payment journal: load reads a day and has the report
 * built, and the other methods append rows under the session's account and community. Existing
 * rows are not edited here; a mark, note or reason is a new row that points at the older one, so a
 * report shows it only after the day is loaded again.
 */
#include "dayclose/logic/DayCloseJournal.h"

#include "dayclose/logic/DayCloseBuilder.h"
#include "payment/OutcomeMark.h"
#include "payment/PaymentJournal.h"
#include "service/SessionInfo.h"

DayCloseJournal::DayCloseJournal(PaymentJournal& journal, const SessionInfo& session)
    : m_journal(journal)
    , m_session(session) {}

DayCloseReport DayCloseJournal::load(const QDate& day) const {
    // The builder points into these rows, so they must outlive the call to build.
    JournalDay read = m_journal.day(day);
    return DayCloseBuilder::build(day, read.rows, std::move(read.chain));
}

JournalEntry DayCloseJournal::stamped(JournalOperation operation, int64_t about) const {
    JournalEntry entry;
    entry.operation = operation;
    entry.clerk = m_session.AccountId;
    entry.community = m_session.CommunityId;
    entry.about = about;
    return entry;
}

void DayCloseJournal::mark(const JournalRecord& record, bool posted, const QString& note) {
    JournalEntry entry = OutcomeMark::about(record, note);
    entry.clerk = m_session.AccountId;
    entry.community = m_session.CommunityId;
    m_journal.append(entry, OutcomeMark::outcome(posted));
}

// Writes a line for every denomination, even for 0 pieces, because the builder drops a count that
// lacks any of the nine. Three notes of 500 give a line with unit 500, quantity 3 and amount 1500.
int64_t DayCloseJournal::recordCount(const CashCount& count) {
    JournalEntry head = stamped(JournalOperation::CashCount);
    head.amount = count.openingFloat;
    QList<JournalEntry> lines;
    for (size_t i = 0; i < CashCount::Denominations.size(); ++i) {
        JournalEntry line = stamped(JournalOperation::CashCount);
        line.unit = CashCount::Denominations.at(i);
        line.quantity = count.pieces.at(i);
        line.amount = line.unit * line.quantity;
        lines.append(line);
    }
    // Head and lines go in with one call, as the lines have no meaning without their head.
    return m_journal.appendGroup(head, lines);
}

void DayCloseJournal::noteCount(int64_t head, const QString& note) {
    JournalEntry entry = stamped(JournalOperation::CountNote, head);
    entry.note = note;
    m_journal.append(entry);
}

void DayCloseJournal::giveDrawerReason(int64_t kick, const QString& reason) {
    JournalEntry entry = stamped(JournalOperation::DrawerReason, kick);
    entry.note = reason;
    m_journal.append(entry);
}
