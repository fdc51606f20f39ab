#pragma once

#include "platform/sys/IniFile.h"

#include <functional>

// The settings file "RvMAuto.ini" of the program folder, read once when the program starts. Every
// job reads its values from this one copy, and every change goes through save(), which writes
// the file at once, atomically and keeping its comments and unknown keys.
class ProgramSettings {
public:
    static const QString kFileName;

    explicit ProgramSettings(QString programFolder);
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    // The folder the file lives in, as given.
    const QString& programFolder() const { return m_programFolder; }
    // The file was there at start or has been saved since.
    bool exists() const { return m_exists; }
    const IniFile& values() const { return m_values; }

    // Makes the changes and saves the file. Throws std::runtime_error when the file cannot be
    // written; the values then stay as they were, like the file.
    void save(const std::function<void(IniFile&)>& changes);

private:
    QString m_programFolder;
    IniFile m_values;
    bool m_exists;
};
