#pragma once

#include <QList>
#include <QString>

// The HTML page of the grid's detail window: one table row per column, the title on the left and
// the value on the right.
namespace GridDetailDocument {

struct Line {
    QString title;
    // The value as the grid's cell shows it.
    QString value;
};

// Quotes, ampersands and angle brackets as named entities, the backslash and the characters
// U+00A0 to U+00FF as numeric ones; everything else (Chinese text too) as it is.
QString escaped(const QString& text);

// The whole page. Titles go in as they are; values are escaped, an empty one becomes an
// ideographic space so that its cell keeps its border.
QString build(const QList<Line>& lines);

} // namespace GridDetailDocument
