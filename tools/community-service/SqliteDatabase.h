#pragma once

#include "SqliteStatement.h"

#include <cstdint>
#include <string>
#include <string_view>

// An open SQLite database file. Statements take their values as bound parameters only.
class SqliteDatabase {
public:
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Prepares sql and binds the values to ?1, ?2, ... in order.
    template <typename... Values>
    SqliteStatement prepare(std::string_view sql, const Values&... values) {
        SqliteStatement statement(m_database, sql);
        int index = 0;
        (statement.bind(++index, values), ...);
        return statement;
    }

    // Runs one statement with bound values.
    template <typename... Values> void run(std::string_view sql, const Values&... values) {
        prepare(sql, values...).run();
    }

    // Runs a script of statements without parameters (the schema).
    void runScript(const std::string& sql);
    std::int64_t lastInsertId() const;
    int changes() const;

private:
    sqlite3* m_database = nullptr;
};
