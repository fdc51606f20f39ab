/*
 * Ties a symbolic link to an object's lifetime: the constructor clears the path and links it, the
 * destructor removes the link.
 */
#include "DeviceLink.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace devices {

DeviceLink::DeviceLink(QString linkPath, const QString& target)
    : m_linkPath(std::move(linkPath)) {
    const QFileInfo existing(m_linkPath);
    // Tested before exists(), which follows links and is false for one whose target is gone.
    if (existing.isSymLink()) {
        QFile::remove(m_linkPath);
    } else if (existing.exists()) {
        throw std::runtime_error(QStringLiteral("%1 exists and is not a link; not replacing it")
                                     .arg(m_linkPath)
                                     .toStdString());
    }
    if (!QFile::link(target, m_linkPath)) {
        throw std::runtime_error(QStringLiteral("cannot create the link %1 to %2")
                                     .arg(m_linkPath, target)
                                     .toStdString());
    }
}

DeviceLink::~DeviceLink() {
    // A regular file put at the path in the meantime is left alone.
    if (QFileInfo(m_linkPath).isSymLink())
        QFile::remove(m_linkPath);
}

} // namespace devices
