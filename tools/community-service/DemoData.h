#pragma once

#include <QDate>

class SqliteDatabase;

// The demo company with two communities, their households, bills, rules, fees and notices.
// Months due are laid out around today so a fresh data file always has something to collect.
class DemoData {
public:
    static void seed(SqliteDatabase& database, const QDate& today);
};
