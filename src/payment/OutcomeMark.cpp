/*
 * Turns a clerk's finding into a fresh journal entry that points back by id and copies household,
 * amount and pay type from the record it settles.
 */
#include "payment/OutcomeMark.h"

JournalEntry OutcomeMark::about(const JournalRecord& record, const QString& note) {
    JournalEntry entry;
    entry.operation = JournalOperation::Mark;
    entry.about = record.id;
    entry.household = record.entry.household;
    entry.amount = record.entry.amount;
    entry.payType = record.entry.payType;
    entry.note = note;
    return entry;
}

JournalOutcome OutcomeMark::outcome(bool posted) {
    return posted ? JournalOutcome::Accepted : JournalOutcome::Refused;
}
