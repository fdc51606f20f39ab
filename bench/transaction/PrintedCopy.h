#pragma once

#include "platform/report/ReportObject.h"

#include <QList>
#include <QPageSize>
#include <QStringList>

// What one printed receipt copy holds in text: its paper, and each text with its face and box.
struct PrintedCopy {
    struct Text {
        QStringList lines;
        QRectF box; // layout units from the paper's top-left corner
        ReportFont font;
        Qt::Alignment alignment;
    };

    QString title;
    QPageSize paper;
    QList<Text> texts;
};
