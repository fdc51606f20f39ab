/*
 * Owns one SQLite connection, from opening to closing, and turns failed calls into exceptions.
 * Statements made from it must be gone before it is destroyed, because sqlite3_close does not
 * close a connection with live statements.
 */
#include "SqliteDatabase.h"

#include <sqlite3.h>
#include <stdexcept>

SqliteDatabase::SqliteDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed; the text is copied first.
        const std::string message = m_database ? sqlite3_errmsg(m_database) : "out of memory";
        sqlite3_close(m_database);
        throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    // SQLite applies foreign_keys per connection, so it is set at every open.
    runScript("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(m_database);
}

void SqliteDatabase::runScript(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_database, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQLite: " + message);
    }
}

std::int64_t SqliteDatabase::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_database);
}

int SqliteDatabase::changes() const {
    return sqlite3_changes(m_database);
}
