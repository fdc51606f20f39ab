#pragma once

#include <QFont>
#include <QList>
#include <QPageSize>
#include <QRectF>
#include <QString>

class ReportLayout;
class ReportRenderer;

// What a receipt's PDF holds as text, written the shortest way Qt allows: the same strings in the
// same faces at the same places on the same paper, drawn straight with QPainter on a QPdfWriter,
// without layouts, fields, line fitting, frames or barcodes. The strings are taken from the display
// list of the receipt it stands next to, so both write the same text.
class BareStrings {
public:
    BareStrings(const ReportRenderer& renderer, const ReportLayout& layout);

    // One document in memory, as the real path writes one per receipt or copy.
    void printToMemory() const;

private:
    struct String {
        int font; // into m_fonts
        QRectF box;
        int flags;
        QString text;
    };
    int fontIndex(const QFont& font);

    QPageSize m_paper;
    QList<QFont> m_fonts;
    QList<QList<String>> m_pages;
};
