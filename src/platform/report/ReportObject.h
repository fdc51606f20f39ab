#pragma once

#include <QRectF>
#include <QString>

enum class ReportObjectKind { Text, Rectangle, Line, Barcode, Picture };

enum class ReportAlign { Left, Center, Right };

struct ReportFont {
    QString family;
    int pixelHeight = 16; // character height in layout units
    bool bold = false;
};

// One object of a layout. Its place is relative to its band, or to the page's printable area
// for an object that stands directly on the page.
struct ReportObject {
    QString name;
    ReportObjectKind kind = ReportObjectKind::Text;
    QRectF bounds;
    ReportFont font;
    ReportAlign align = ReportAlign::Left;
    // Text objects, barcodes (their value) and pictures (the address their code carries).
    QString text;
    // When set, "[Field]" and "[Field:#,###]" in the text are replaced by the data row's values.
    bool readsFields = false;
    bool visible = true;
    bool dotted = false; // lines only

    // What a screen writes is printed as it stands.
    void setText(const QString& literal) {
        text = literal;
        readsFields = false;
    }
};
