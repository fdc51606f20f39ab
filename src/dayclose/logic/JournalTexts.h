#pragma once

#include "payment/JournalEntry.h"

#include <QString>

// How the day close words a journal row for the clerk, on screen, on paper and in the export.
namespace JournalTexts {

QString operation(JournalOperation operation);
// The outcome as it means for the row's kind: a mark's "已入帳"/"未入帳", a kick's
// "已送出"/"未送出".
QString outcome(const JournalRecord& record);

} // namespace JournalTexts
