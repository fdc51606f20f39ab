#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// The marker file "InUpdate.ini" in the program folder says an update is being installed. The
// counter then still prints receipts without a payment of this run.
inline bool updateInProgress(const QString& programFolder) {
    return QFile::exists(QDir(programFolder).filePath(QStringLiteral("InUpdate.ini")));
}
