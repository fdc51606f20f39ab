/*
 * Wraps the life of a prepared statement: bind the parameters, step, and read columns while step
 * returns true. Parameters count from 1, columns from 0. check turns SQLite error codes into
 * exceptions, and the database handle is kept to fetch their message.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>
#include <stdexcept>

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql)
    : m_database(database) {
    // The length is passed because a string_view need not end in a zero byte. Only the first
    // statement in sql is compiled.
    check(sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &m_statement,
                             nullptr));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_database(other.m_database)
    , m_statement(other.m_statement) {
    // Finalizing null does nothing, so the moved-from object's destructor leaves the statement to
    // its new owner.
    other.m_statement = nullptr;
}

void SqliteStatement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(m_statement, index, value));
}

void SqliteStatement::bind(int index, double value) {
    check(sqlite3_bind_double(m_statement, index, value));
}

void SqliteStatement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may be gone by the time
    // the statement is stepped.
    check(sqlite3_bind_text64(m_statement, index, value.data(), value.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void SqliteStatement::bind(int index, const std::optional<std::string>& value) {
    // An absent value becomes NULL and an empty string stays empty text, so isNull can tell them
    // apart.
    if (value) {
        bind(index, std::string_view(*value));
    } else {
        check(sqlite3_bind_null(m_statement, index));
    }
}

void SqliteStatement::bindBlob(int index, std::string_view bytes) {
    check(sqlite3_bind_blob64(m_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
}

bool SqliteStatement::step() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    check(result);
    return false;
}

void SqliteStatement::run() {
    // Any rows are discarded; stepping to the end ensures the whole statement has run.
    while (step()) {
    }
}

std::int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double SqliteStatement::real(int column) const {
    return sqlite3_column_double(m_statement, column);
}

std::string SqliteStatement::text(int column) const {
    // Blobs come back through the same call: column_blob keeps embedded zero bytes.
    const void* data = sqlite3_column_blob(m_statement, column);
    // Asked after column_blob, so the size belongs to the form of the value just fetched. NULL and
    // an empty value both come back as an empty string.
    const int size = sqlite3_column_bytes(m_statement, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size))
                : std::string();
}

bool SqliteStatement::isNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(m_statement);
}

void SqliteStatement::check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE) {
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(m_database));
    }
}
