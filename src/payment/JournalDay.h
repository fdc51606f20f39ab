#pragma once

#include "payment/JournalChainReport.h"
#include "payment/JournalEntry.h"

#include <QList>

// One business day of the journal as one read gives it: the rows begun on the day with the marks
// made on later days about them, by id, and the check of the day's hash chain.
struct JournalDay {
    QList<JournalRecord> rows;
    ChainReport chain;
};
