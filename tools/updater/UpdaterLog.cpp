/*
 * Formats each step as one UTF-8 line stamped with local time, and sends it to stderr before
 * trying the log file.
 */
#include "UpdaterLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cstdio>

UpdaterLog::UpdaterLog(const QString& folder)
    : m_path(QDir(folder).filePath(QStringLiteral("CloseRun.log"))) {}

void UpdaterLog::write(const QString& text) const {
    const QByteArray line =
        (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + text)
            .toUtf8() +
        "\r\n";
    std::fputs(line.constData(), stderr);
    // A log that cannot be written never stops the update itself.
    QFile file(m_path);
    // Opened without QIODevice::Text, so the "\r\n" is written unchanged on every system.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line);
}
