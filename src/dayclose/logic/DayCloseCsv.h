#pragma once

#include "dayclose/logic/DayCloseReport.h"

#include <QByteArray>

// The day's journal rows as a CSV file: UTF-8 with a byte-order mark, so a spreadsheet on Windows
// reads the Chinese text, and one column with what each row adds to the day's total, so the
// totals can be worked out again from the file.
namespace DayCloseCsv {

QByteArray write(const DayCloseReport& report);

} // namespace DayCloseCsv
