#pragma once

#include "platform/report/ReportObject.h"

#include <QList>
#include <QSizeF>

enum class ReportBandKind { MasterData, PageFooter };

// A master band prints once per data row, stacked from the top of the printable area; a page
// footer prints at the bottom of the area of every page.
struct ReportBand {
    QString name;
    ReportBandKind kind = ReportBandKind::MasterData;
    QSizeF size;
    QList<ReportObject> objects;
};
