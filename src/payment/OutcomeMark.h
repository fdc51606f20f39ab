#pragma once

#include "payment/JournalEntry.h"

// The clerk's finding on an uncertain outcome, as the journal keeps it: a new row about the
// record, accepted for "已入帳" and refused for "未入帳", never an edit of the record itself.
namespace OutcomeMark {

// The mark's entry, without the clerk and community that the writer stamps on it.
JournalEntry about(const JournalRecord& record, const QString& note);
JournalOutcome outcome(bool posted);

} // namespace OutcomeMark
