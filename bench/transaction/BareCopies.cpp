/*
 * Draws each recorded copy into a PDF of its own, one after another, and counts the files that
 * exist afterwards. The pause falls only between copies, so three copies wait twice.
 */
#include "BareCopies.h"

#include "TransactionTimes.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportUnits.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>

int BareCopies::print() const {
    const QDir folder(m_folder);
    int written = 0;
    for (qsizetype i = 0; i < m_copies.size(); ++i) {
        if (i > 0)
            QThread::msleep(TransactionTimes::kCopyGapMs);
        // The number is padded to four digits and keeps copies with the same title apart: a title
        // "Receipt" gives Receipt-0001.pdf, then Receipt-0002.pdf.
        const QString path = folder.filePath(QStringLiteral("%1-%2.pdf")
                                                 .arg(m_copies.at(i).title)
                                                 .arg(i + 1, 4, 10, QLatin1Char('0')));
        draw(m_copies.at(i), path);
        written += QFile::exists(path);
    }
    return written;
}

void BareCopies::draw(const PrintedCopy& copy, const QString& path) const {
    QPdfWriter writer(path);
    // At this resolution one painter unit is one layout unit, and with no margins the origin is
    // the paper's corner, so the recorded boxes need no conversion.
    writer.setResolution(static_cast<int>(ReportUnits::kPerInch));
    writer.setPageLayout(QPageLayout(copy.paper, QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    for (const PrintedCopy::Text& text : copy.texts) {
        painter.setFont(ReportFonts::font(text.font.family, text.font.pixelHeight, text.font.bold));
        painter.drawText(text.box, static_cast<int>(text.alignment | Qt::AlignTop),
                         text.lines.join(u'\n'));
    }
}
