#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace FileTimes {

// The file's last modification time, or nothing when the file does not exist.
std::optional<QDateTime> modified(const QString& path);

bool setModified(const QString& path, const QDateTime& time);

} // namespace FileTimes
