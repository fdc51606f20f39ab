#pragma once

#include <QString>

// The file moves of one update. The program file is never missing: the backup is a copy, and the
// new version and a restore each take its place by one rename over it. Each step throws
// std::runtime_error when it cannot be done.
class ProgramSwap {
public:
    explicit ProgramSwap(const QString& programFile);

    // "Kestrum.exe.bak" beside "Kestrum.exe".
    static QString backupPathOf(const QString& programFile);
    QString backupPath() const { return backupPathOf(m_programFile); }

    // Copies the running version to the backup, replacing an earlier one.
    void backUp() const;
    // Moves newFile over the program file, with the program file's permissions.
    void install(const QString& newFile) const;
    // Puts a copy of the backup in place; the backup itself stays.
    void restore() const;

private:
    QString m_programFile;
};
