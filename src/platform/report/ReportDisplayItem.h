#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

// Where an object landed and what it printed, for tests and previews to check.
struct ReportDisplayItem {
    QString name;
    int page = 0;      // counted from 0
    QRectF rect;       // on the page, in layout units from the paper's top-left corner
    QString text;      // the final text after fields were filled in
    QStringList lines; // the lines that fit and are printed (text objects)
    bool visible = true;
};
