#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

// The journal's one connection to its file, straight through SQLite's C API for writes and reads
// alike: one SQLite library in the process on the file (Qt's own on Windows would be a second),
// and the day close reads hundreds of rows of 27 columns, where a variant and two text
// conversions per value cost more than the reading. Its statements are prepared once and kept.
// Opens the file, making it when absent. Throws std::runtime_error when the file cannot be
// opened, read or written.
class JournalConnection {
public:
    explicit JournalConnection(const QString& filePath);
    ~JournalConnection();
    JournalConnection(const JournalConnection&) = delete;
    JournalConnection& operator=(const JournalConnection&) = delete;

    // A number, or UTF-8 text; a text without data is bound as an empty one, never as NULL.
    using Value = std::variant<int64_t, QByteArrayView>;

    // One statement's rows in order; the statement is reset when the rows are dropped.
    class Rows {
    public:
        Rows(sqlite3* database, sqlite3_stmt* statement);
        ~Rows();
        Rows(const Rows&) = delete;
        Rows& operator=(const Rows&) = delete;

        bool next();
        int64_t integer(int column) const;
        // The value as UTF-8 text (a number as its digits); valid until the next row.
        QByteArrayView text(int column) const;
        enum class Kind { Null, Integer, Other };
        // A value read whole with one call into SQLite: a row's columns asked each for its kind,
        // then its text or number, cost a quarter of a day close in those calls alone.
        struct Field {
            Kind kind = Kind::Null;
            int64_t integer = 0; // of an Integer
            QByteArrayView text; // of any other kind, as text() gives it
        };
        Field field(int column) const;

    private:
        sqlite3* m_database;
        sqlite3_stmt* m_statement;
    };

    Rows select(const std::string& sql, std::initializer_list<Value> values = {});
    // Runs a statement to its end, its rows unread; returns how many rows it changed.
    int execute(const std::string& sql, std::initializer_list<Value> values = {});
    // The id of the row the last INSERT put in.
    int64_t lastInsertId() const;

private:
    sqlite3_stmt* prepared(const std::string& sql);
    sqlite3_stmt* bound(const std::string& sql, std::initializer_list<Value> values);
    [[noreturn]] void fail(const char* step) const;

    sqlite3* m_database = nullptr;
    std::map<std::string, sqlite3_stmt*> m_statements;
};
