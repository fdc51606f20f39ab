/*
 * Reads and changes a file's modification time through Qt.
 */
#include "platform/sys/FileTimes.h"

#include <QFile>
#include <QFileInfo>

namespace FileTimes {

std::optional<QDateTime> modified(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return info.lastModified();
}

bool setModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    // Setting the time needs an open file; ExistingOnly keeps a missing path from being created.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    return file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace FileTimes
