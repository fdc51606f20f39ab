#pragma once

#include <QByteArray>
#include <QString>

// "CloseRun.ini", what the updater is told before the program closes for it: five lines of key
// "=" value ending in CR LF, without a section, in Big5 (the counter PC's legacy code page).
struct UpdaterInstructions {
    QString programTitle; // the main window's caption
    QString programFile;  // the running program file, replaced by the update
    QString updateFile;   // the new version beside it
    bool autoRun = true;  // start the program once it is replaced

    // Throws std::runtime_error, naming the key, when a value would not read back from the file
    // as it is: a character Big5 cannot hold, or a line break.
    QByteArray encoded() const;
    // Writes the file whole or not at all; throws std::runtime_error when it cannot.
    void writeTo(const QString& path) const;

    // The updater's side. The file replaced is TargetFile, which the program writes the same as
    // ProgramFile. Throws std::runtime_error, naming the key, when UpdateFile or TargetFile is
    // missing or empty.
    static UpdaterInstructions decoded(const QByteArray& bytes);
    // Throws std::runtime_error as decoded() does, and when the file cannot be read.
    static UpdaterInstructions readFrom(const QString& path);
};
