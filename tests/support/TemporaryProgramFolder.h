#pragma once

#include <QString>
#include <QTemporaryDir>

// A program folder of its own for one test: the settings file and the journal live here.
class TemporaryProgramFolder {
public:
    TemporaryProgramFolder();

    // The folder, ending in "/".
    QString path() const;
    QString settingsPath() const;
    // Writes the settings file with the given text (UTF-8, lines as given).
    void writeSettings(const QString& text) const;
    // Writes the settings file, then gives the folder: for settings read as soon as they exist.
    QString withSettings(const QString& text) const;
    QString readSettings() const;

private:
    QTemporaryDir m_dir;
};
