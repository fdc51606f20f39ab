#pragma once

#include "platform/report/ReportData.h"

class MemoryTable;

// A table's rows as a report prints them: each field's display text by its name, the table's
// current row as the current one.
ReportData ReceiptReportData(MemoryTable& table);
