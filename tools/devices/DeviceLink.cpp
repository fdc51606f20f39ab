#include "DeviceLink.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace devices {

DeviceLink::DeviceLink(QString linkPath, const QString& target)
    : linkPath_(std::move(linkPath)) {
    const QFileInfo existing(linkPath_);
    if (existing.isSymLink()) {
        QFile::remove(linkPath_);
    } else if (existing.exists()) {
        throw std::runtime_error(QStringLiteral("%1 exists and is not a link; not replacing it")
                                     .arg(linkPath_)
                                     .toStdString());
    }
    if (!QFile::link(target, linkPath_)) {
        throw std::runtime_error(
            QStringLiteral("cannot create the link %1 to %2").arg(linkPath_, target).toStdString());
    }
}

DeviceLink::~DeviceLink() {
    if (QFileInfo(linkPath_).isSymLink())
        QFile::remove(linkPath_);
}

} // namespace devices
