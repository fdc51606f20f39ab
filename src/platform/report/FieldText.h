#pragma once

#include "platform/report/ReportData.h"

// Fills a layout text's fields: "[Name]" prints the row's display text of the field, and
// "[Name:#,###]" prints it as a whole number with thousands grouped by ','.
class FieldText {
public:
    static QString expand(const QString& text, const ReportFields& row);
    // "#,###": no decimals (halves to the even neighbour), a minus sign for negatives, and
    // nothing at all for zero. Text that is not a number is printed as it stands.
    static QString grouped(const QString& number);
};
