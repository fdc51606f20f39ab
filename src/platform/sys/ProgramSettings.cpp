/*
 * Holds the settings in memory and replaces them only once a changed copy is on disk.
 */
#include "platform/sys/ProgramSettings.h"

#include <QDir>

const QString ProgramSettings::kFileName = QStringLiteral("RvMAuto.ini");

ProgramSettings::ProgramSettings(QString programFolder)
    : m_programFolder(std::move(programFolder))
    , m_values(QDir(m_programFolder).filePath(kFileName))
    , m_exists(m_values.existedOnLoad()) {}

void ProgramSettings::save(const std::function<void(IniFile&)>& changes) {
    // If the callback or the write throws, only this copy is lost.
    IniFile changed = m_values;
    changes(changed);
    changed.save();
    m_values = std::move(changed);
    m_exists = true;
}
