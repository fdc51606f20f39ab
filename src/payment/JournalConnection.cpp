/*
 * Runs the journal's SQL on one SQLite handle. A call finds or prepares the statement for its SQL
 * text, binds the values and hands it to a Rows, which steps it and resets it when destroyed.
 * Equal SQL text shares one statement, so a Rows must be gone before the same text is run again,
 * and before the connection itself goes.
 */
#include "payment/JournalConnection.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

[[noreturn]] void failOn(sqlite3* database, const char* step) {
    throw std::runtime_error(std::string("Payment journal: ") + step + ": " +
                             (database ? sqlite3_errmsg(database) : "out of memory"));
}

// The value of the current row's column, which the statement keeps until its next step; read on
// this connection's one thread only.
QByteArrayView textOf(sqlite3_value* value) {
    // The text is asked for before the size: this call may turn a number into text, and the size
    // then counts that text. NULL gives a null pointer and size 0, an empty view.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QByteArrayView(bytes, sqlite3_value_bytes(value));
}

} // namespace

JournalConnection::JournalConnection(const QString& filePath) {
    const int opened =
        sqlite3_open_v2(filePath.toUtf8().constData(), &m_database,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        const std::string message = std::string("Payment journal: open ") + filePath.toStdString() +
                                    ": " +
                                    (m_database ? sqlite3_errmsg(m_database) : "out of memory");
        // SQLite usually gives a handle even when opening fails, and the destructor does not run
        // after a throwing constructor, so it is closed here, once its message is copied.
        sqlite3_close(m_database);
        throw std::runtime_error(message);
    }
    // Another program on the file (a second counter, a copy being taken) may hold it a moment.
    sqlite3_busy_timeout(m_database, 5000);
}

JournalConnection::~JournalConnection() {
    // Statements go first: sqlite3_close refuses to close a handle that still has some.
    for (const auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement);
    sqlite3_close(m_database);
}

void JournalConnection::fail(const char* step) const {
    failOn(m_database, step);
}

sqlite3_stmt* JournalConnection::prepared(const std::string& sql) {
    if (const auto found = m_statements.find(sql); found != m_statements.end())
        return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_database, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK)
        fail("prepare");
    m_statements.emplace(sql, statement);
    return statement;
}

sqlite3_stmt* JournalConnection::bound(const std::string& sql,
                                       std::initializer_list<Value> values) {
    sqlite3_stmt* statement = prepared(sql);
    int parameter = 0;
    // Values fill ?1, ?2 and so on by position in the list, wherever those numbers stand in the
    // SQL.
    for (const Value& value : values) {
        ++parameter;
        int result = SQLITE_OK;
        if (const auto* number = std::get_if<int64_t>(&value)) {
            result = sqlite3_bind_int64(statement, parameter, *number);
        } else {
            // SQLite binds a text without data as NULL; the journal keeps absent texts empty.
            const QByteArrayView text = std::get<QByteArrayView>(value);
            // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text need not outlive
            // this call.
            result = sqlite3_bind_text(statement, parameter, text.data() ? text.data() : "",
                                       int(text.size()), SQLITE_TRANSIENT);
        }
        if (result != SQLITE_OK) {
            // No Rows exists yet to clear the values already bound to the kept statement.
            sqlite3_clear_bindings(statement);
            fail("bind");
        }
    }
    return statement;
}

JournalConnection::Rows JournalConnection::select(const std::string& sql,
                                                  std::initializer_list<Value> values) {
    return Rows(m_database, bound(sql, values));
}

int JournalConnection::execute(const std::string& sql, std::initializer_list<Value> values) {
    Rows rows(m_database, bound(sql, values));
    while (rows.next()) {
    }
    // This counts the latest INSERT, UPDATE or DELETE, so after any other statement it is an
    // earlier one's count.
    return sqlite3_changes(m_database);
}

int64_t JournalConnection::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_database);
}

JournalConnection::Rows::Rows(sqlite3* database, sqlite3_stmt* statement)
    : m_database(database)
    , m_statement(statement) {}

JournalConnection::Rows::~Rows() {
    // A reset repeats the error of a failed step, which next() has already thrown, so its result
    // is not looked at. It leaves bindings in place, hence the second call.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

bool JournalConnection::Rows::next() {
    // Once this has returned false, another call would run the statement again from its start.
    const int stepped = sqlite3_step(m_statement);
    if (stepped == SQLITE_ROW)
        return true;
    if (stepped != SQLITE_DONE)
        failOn(m_database, "read");
    return false;
}

int64_t JournalConnection::Rows::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

QByteArrayView JournalConnection::Rows::text(int column) const {
    return textOf(sqlite3_column_value(m_statement, column));
}

JournalConnection::Rows::Field JournalConnection::Rows::field(int column) const {
    sqlite3_value* value = sqlite3_column_value(m_statement, column);
    // The type is asked before textOf, whose conversion may change it.
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return {Kind::Null, 0, {}};
    case SQLITE_INTEGER:
        return {Kind::Integer, sqlite3_value_int64(value), {}};
    default:
        return {Kind::Other, 0, textOf(value)};
    }
}
