#pragma once

#include <QByteArray>
#include <QString>

// "CloseRun.ini", what the updater is told before the program closes for it: five lines of key
// "=" value ending in CR LF, without a section, in Big5 (the counter PC's legacy code page).
struct UpdaterInstructions {
    QString programTitle; // the main window's caption
    QString programFile;  // the running program file, replaced by the update
    QString updateFile;   // the new version beside it

    // Throws std::runtime_error, naming the key, when a value would not read back from the file
    // as it is: a character Big5 cannot hold, or a line break.
    QByteArray encoded() const;
    // Writes the file whole or not at all; throws std::runtime_error when it cannot.
    void writeTo(const QString& path) const;
};
