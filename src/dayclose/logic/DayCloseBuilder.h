#pragma once

#include "dayclose/logic/DayCloseReport.h"

// Works out the day close from the day's journal rows. A payment counts when the service
// accepted it, or when its outcome was uncertain and the clerk's latest mark says "已入帳"; a
// refused one never does. A cancel of the day withdraws its payment from the totals and is
// listed. Cash expected in the drawer is the opening float and the day's cash less cancelled
// cash.
namespace DayCloseBuilder {

DayCloseReport build(const QDate& day, const QList<JournalRecord>& rows, ChainReport chain);

// "現金" for the cash pay type: the receipts' name without its label.
QString payTypeName(int payType);

} // namespace DayCloseBuilder
