#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Works on a journal file as an outside tool would, over a connection of its own.
template <typename Work> void onFile(const QString& path, Work work) {
    const QString connection = QStringLiteral("outside-tool");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        if (database.open())
            work(QSqlQuery(database));
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
}
