#pragma once

#include <QDate>
#include <string>

// The service numbers months consecutively (year × 12 + month − 1), so a period is a start
// number and a count, and the counter sends start + count − 1 as the end.
class MonthNumber {
public:
    static int of(int year, int month) { return year * 12 + month - 1; }
    static int of(const QDate& date) { return of(date.year(), date.month()); }
    static int year(int number) { return number / 12; }
    static int month(int number) { return number % 12 + 1; }
    // "113年09月": the year of the Republic of China calendar (AD year − 1911).
    static std::string rocText(int number);
};
