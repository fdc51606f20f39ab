#pragma once

#include "payment/JournalEntry.h"

// The records the crash test's writer puts down: every field follows from the run and the record
// number, so each record read back can be checked whole.
namespace JournalRecordPattern {

inline JournalEntry entry(int run, int n) {
    JournalEntry entry;
    entry.operation = n % 3 == 0 ? JournalOperation::OtherFeePosting : JournalOperation::FeePosting;
    entry.clerk = QStringLiteral("clerk%1").arg(run);
    entry.community = QStringLiteral("C%1").arg(run);
    entry.household = QStringLiteral("R%1-N%2").arg(run).arg(n);
    entry.months = n % 12 + 1;
    entry.amount = int64_t(n) * 1500 + run;
    entry.payType = n % 2 == 0 ? 1 : 5;
    entry.cardResponse = n % 2 == 0 ? QString() : QStringLiteral("0000");
    return entry;
}

inline QString serviceId(int run, int n) {
    return QStringLiteral("P%1-%2").arg(run).arg(n);
}

// Long enough to span several database pages, so a kill can land inside one record's write.
inline QString refusal(int run, int n) {
    return QStringLiteral("refused %1-%2 ").arg(run).arg(n).repeated(200);
}

} // namespace JournalRecordPattern
