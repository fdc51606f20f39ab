/*
 * Keeps a settings file in a temporary directory that QTemporaryDir removes with the object, so
 * paths taken from it must not be used afterwards.
 */
#include "support/TemporaryProgramFolder.h"

#include <QFile>
#include <stdexcept>

TemporaryProgramFolder::TemporaryProgramFolder() {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary program folder");
}

QString TemporaryProgramFolder::path() const {
    return m_dir.path() + u'/';
}

QString TemporaryProgramFolder::settingsPath() const {
    return path() + QStringLiteral("RvMAuto.ini");
}

void TemporaryProgramFolder::writeSettings(const QString& text) const {
    // WriteOnly truncates, so each call replaces the earlier settings whole.
    QFile file(settingsPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write the test settings file");
}

QString TemporaryProgramFolder::withSettings(const QString& text) const {
    writeSettings(text);
    return path();
}

QString TemporaryProgramFolder::readSettings() const {
    QFile file(settingsPath());
    // A file that cannot be opened reads as empty text, just like an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
