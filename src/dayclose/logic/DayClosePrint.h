#pragma once

#include "dayclose/logic/DayCloseReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

// The day close on paper through the report engine: the layouts (A4 and a short thermal one,
// compiled in) repeat one line per data row, and the rows carry the heading, the tables, the
// count and the signature line.
namespace DayClosePrint {

enum class Paper { A4, Thermal };

struct Heading {
    QString companyName;
    QString communityName;
    QString clerk;
};

ReportLayout layout(Paper paper);
ReportData data(const DayCloseReport& report, const Heading& heading, Paper paper);

} // namespace DayClosePrint
