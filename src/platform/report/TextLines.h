#pragma once

#include "platform/report/ReportObject.h"

#include <QStringList>

class QPainter;

// Text inside a text object: inset 2 units left and right and 1 unit from the top, lines 2 units
// apart beyond the character height, and only the lines that fit the object's height are printed.
// Lines wrap at the object's own width (between words, or anywhere in Chinese text): the right
// inset only keeps aligned text off the edge, so a label that fills its box ("注意事項：") stays
// on one line.
class TextLines {
public:
    static constexpr double kSideInset = 2.0;
    static constexpr double kTopInset = 1.0;
    static constexpr double kLineGap = 2.0;

    static QStringList fitting(const QString& text, const ReportFont& font, QSizeF box);
    static void draw(QPainter& painter, const QStringList& lines, const ReportFont& font,
                     const QRectF& box, Qt::Alignment alignment);
};
