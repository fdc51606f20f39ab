/*
 * Maps a report object's alignment to Qt's horizontal flag, with left as the fallback.
 */
#include "platform/report/ReportAlignment.h"

Qt::Alignment horizontalAlignment(ReportAlign align) {
    switch (align) {
    case ReportAlign::Center:
        return Qt::AlignHCenter;
    case ReportAlign::Right:
        return Qt::AlignRight;
    case ReportAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}
