#pragma once

#include "platform/report/ReportObject.h"

#include <QStringList>

class QPainter;

// Text inside a text object: inset 2 units left and right and 1 unit from the top, lines 2 units
// apart beyond the character height, wrapped at the object's width (between words, or anywhere
// in Chinese text), and only the lines that fit the object's height are printed.
class TextLines {
public:
    static constexpr double kSideInset = 2.0;
    static constexpr double kTopInset = 1.0;
    static constexpr double kLineGap = 2.0;

    static QStringList fitting(const QString& text, const ReportFont& font, QSizeF box);
    static void draw(QPainter& painter, const QStringList& lines, const ReportFont& font,
                     const QRectF& box, Qt::Alignment alignment);
};
