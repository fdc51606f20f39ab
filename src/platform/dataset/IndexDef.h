#pragma once

#include <QString>
#include <QStringList>

// A named ordering of a table: its fields in order, and which of them sort descending.
struct IndexDef {
    QString name;
    QStringList fields;
    QStringList descendingFields;
};
