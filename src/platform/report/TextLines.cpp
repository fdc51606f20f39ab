/*
 * Breaks text into the lines that fit a box, and later draws such lines at a fixed pitch. The two
 * steps are separate: fitting needs no painter and its result can be kept, while draw does no
 * wrapping of its own. Both must be given the same font and box, or the lines will not match the
 * room they were measured for.
 */
#include "platform/report/TextLines.h"

#include "platform/report/ReportFonts.h"

#include <QPainter>
#include <QTextLayout>

namespace {

// Two 16-unit lines need exactly 1 + 16 + 18 = 35 units; this keeps a box of 35 from losing its
// second line to rounding.
constexpr double kTolerance = 0.001;

// A wrapped line keeps the blank it broke at; it must not push right-aligned text inwards.
QString withoutTrailingBlanks(QString line) {
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

} // namespace

QStringList TextLines::fitting(const QString& text, const ReportFont& font, QSizeF box) {
    const double lineWidth = std::max(0.0, box.width() - kSideInset);
    const double pitch = font.pixelHeight + kLineGap;
    // Room below the first line's top for further whole lines; a hair of rounding is forgiven.
    const double below = box.height() - kTopInset - font.pixelHeight + kTolerance;
    // Not even one line fits, so nothing is printed rather than a cut-off line.
    if (below < 0)
        return {};
    // A box 40 high with 16-unit characters has 23 units below the first line; at a pitch of 18
    // that is one more line, two in all.
    const qsizetype room = static_cast<qsizetype>(below / pitch) + 1;

    QStringList lines;
    const QFont qfont = ReportFonts::font(font.family, font.pixelHeight, font.bold);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QString normalised = text;
    // Leaves one break for each CR LF pair.
    normalised.remove(u'\r');
    const QStringList paragraphs = normalised.split(u'\n');
    for (const QString& paragraph : paragraphs) {
        // An empty paragraph keeps its place as a blank line and counts towards the room.
        if (paragraph.isEmpty()) {
            lines.append(QString());
        } else {
            QTextLayout layout(paragraph, qfont);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(lineWidth);
                lines.append(
                    withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength())));
                if (lines.size() >= room)
                    break;
            }
            layout.endLayout();
        }
        if (lines.size() >= room)
            break;
    }
    return lines.mid(0, room);
}

void TextLines::draw(QPainter& painter, const QStringList& lines, const ReportFont& font,
                     const QRectF& box, Qt::Alignment alignment) {
    painter.setFont(ReportFonts::font(font.family, font.pixelHeight, font.bold));
    painter.setPen(Qt::black);
    const double pitch = font.pixelHeight + kLineGap;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // Both insets come off here, while fitting takes off one: a box of 100 wraps at 98 but
        // aligns within 96. TextDontClip lets a line between those widths print whole.
        const QRectF lineBox(box.left() + kSideInset, box.top() + kTopInset + index * pitch,
                             box.width() - 2 * kSideInset, pitch);
        painter.drawText(lineBox, alignment | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                         lines.at(index));
    }
}
