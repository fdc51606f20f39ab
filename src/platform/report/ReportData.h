#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Display texts of one data row, by field name.
using ReportFields = QHash<QString, QString>;

// What a layout reads: the rows its master band repeats over, and the current row that objects
// outside the master band read.
struct ReportData {
    QList<ReportFields> rows;
    ReportFields current;
};
