/*
 * Stores update files as rows and finds them by name or by the program flag. Both lookups select
 * the same columns and share readFile, which gives no value when no row matches.
 */
#include "UpdateFileStore.h"

#include "SqliteDatabase.h"

namespace {

std::optional<UpdateFileStore::File> readFile(SqliteStatement& row) {
    if (!row.step()) {
        return std::nullopt;
    }
    // The fields are filled by position, so both SELECT lists must keep the order name,
    // is_program, modified, content.
    return UpdateFileStore::File{row.text(0), row.integer(1) != 0, row.text(2), row.text(3)};
}

} // namespace

UpdateFileStore::UpdateFileStore(SqliteDatabase& database)
    : m_database(database) {}

std::optional<UpdateFileStore::File> UpdateFileStore::file(const std::string& name) const {
    auto row = m_database.prepare(
        "SELECT name, is_program, modified, content FROM update_files WHERE name = ?1", name);
    return readFile(row);
}

std::optional<UpdateFileStore::File> UpdateFileStore::programFile() const {
    auto row = m_database.prepare(
        "SELECT name, is_program, modified, content FROM update_files WHERE is_program = 1");
    return readFile(row);
}

void UpdateFileStore::put(const File& file) {
    // The new program may have another name, which REPLACE would not match, and the table itself
    // does not limit the flag to one row.
    if (file.isProgram) {
        m_database.run("DELETE FROM update_files WHERE is_program = 1");
    }
    auto statement = m_database.prepare("INSERT OR REPLACE INTO update_files "
                                        "(name, is_program, modified, content) "
                                        "VALUES (?1, ?2, ?3, ?4)",
                                        file.name, file.isProgram ? 1 : 0, file.modified);
    // Bound apart from the other three values because prepare would bind a string as text, not as
    // a blob.
    statement.bindBlob(4, file.content);
    statement.run();
}
