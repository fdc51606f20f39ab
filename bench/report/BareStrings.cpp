/*
 * Turns a rendered receipt into a flat list of strings per page and draws that list into a PDF
 * held in memory. The constructor does all the work that depends on the renderer and the layout:
 * it picks the visible items, fixes each line's box and flags, and stores each distinct font once.
 * printToMemory() then only replays the result, so it can run repeatedly and needs neither the
 * renderer nor the layout any more. Strings refer to their font by index, which stays valid
 * because fonts are only ever appended.
 */
#include "BareStrings.h"

#include "platform/report/ReportAlignment.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportUnits.h"
#include "platform/report/TextLines.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

BareStrings::BareStrings(const ReportRenderer& renderer, const ReportLayout& layout)
    : m_paper(renderer.pageSize())
    , m_pages(renderer.pageCount()) {
    for (const ReportDisplayItem& item : renderer.displayList()) {
        const ReportObject& object = layout.object(item.name);
        if (!item.visible)
            continue;
        // m_pages was sized to the page count up front, so a page without strings still exists and
        // is printed blank.
        QList<String>& page = m_pages[item.page];
        const ReportFont& face = object.font;
        // A barcode without text takes the general path below, like any other object.
        if (object.kind == ReportObjectKind::Barcode && !item.text.isEmpty()) {
            // The readable value under the bars.
            const QRectF box(item.rect.left(), item.rect.bottom() - face.pixelHeight - 1,
                             item.rect.width(), face.pixelHeight + 2);
            // The box reaches one pixel beyond the text height on both sides: with a height of 12
            // and a bottom edge at 100 it runs from 87 to 101. The face is never bold here,
            // whatever the object says.
            page.append({fontIndex(ReportFonts::font(face.family, face.pixelHeight, false)), box,
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, item.text});
            continue;
        }
        const int font = fontIndex(ReportFonts::font(face.family, face.pixelHeight, face.bold));
        const double pitch = face.pixelHeight + TextLines::kLineGap;
        for (qsizetype line = 0; line < item.lines.size(); ++line) {
            const QRectF box(item.rect.left() + TextLines::kSideInset,
                             item.rect.top() + TextLines::kTopInset + line * pitch,
                             item.rect.width() - 2 * TextLines::kSideInset, pitch);
            // The lines arrive already broken, so each is drawn as a single line; TextDontClip
            // lets one that is too wide run past its box.
            page.append({font, box,
                         int(horizontalAlignment(object.align) | Qt::AlignTop | Qt::TextSingleLine |
                             Qt::TextDontClip),
                         item.lines.at(line)});
        }
    }
}

int BareStrings::fontIndex(const QFont& font) {
    const qsizetype found = m_fonts.indexOf(font);
    if (found >= 0)
        return int(found);
    m_fonts.append(font);
    return int(m_fonts.size() - 1);
}

void BareStrings::printToMemory() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // With the writer at the report's units per inch and no page margins, the stored boxes can be
    // drawn without scaling or offset.
    writer.setResolution(static_cast<int>(ReportUnits::kPerInch));
    writer.setPageLayout(QPageLayout(m_paper, QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    for (qsizetype page = 0; page < m_pages.size(); ++page) {
        // The writer already starts on a first page, so a new one is needed only between pages.
        if (page > 0)
            writer.newPage();
        for (const String& string : m_pages.at(page)) {
            painter.setFont(m_fonts.at(string.font));
            painter.drawText(string.box, string.flags, string.text);
        }
    }
    // Ending the painter completes the PDF, so this has to come before the buffer's size is read.
    painter.end();
    benchmark::DoNotOptimize(buffer.data().size());
}
