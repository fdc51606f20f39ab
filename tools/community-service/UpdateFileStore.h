#pragma once

#include <optional>
#include <string>

class SqliteDatabase;

// The files the self-update hands out: the newest program file and the updater.
class UpdateFileStore {
public:
    struct File {
        std::string name;
        bool isProgram = false;
        // "yyyy-mm-dd hh:nn:ss", local time.
        std::string modified;
        std::string content;
    };

    explicit UpdateFileStore(SqliteDatabase& database);

    std::optional<File> file(const std::string& name) const;
    std::optional<File> programFile() const;
    // Adds or replaces a file; a new program file takes the place of the old one.
    void put(const File& file);

private:
    SqliteDatabase& m_database;
};
