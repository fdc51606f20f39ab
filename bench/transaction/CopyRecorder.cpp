/*
 * Turns a renderer's display list into a PrintedCopy instead of output. Preview records as print
 * does, under an empty title, and calls the printed callback at once.
 */
#include "CopyRecorder.h"

#include "platform/report/ReportAlignment.h"
#include "platform/report/ReportRenderer.h"

void CopyRecorder::preview(const ReportRenderer& renderer, const std::function<void()>& printed) {
    print(renderer, {});
    printed();
}

void CopyRecorder::print(const ReportRenderer& renderer, const QString& documentName) {
    PrintedCopy copy{documentName, renderer.pageSize(), {}};
    for (const ReportDisplayItem& item : renderer.displayList()) {
        // Hidden and textless items are skipped, as are names the designed layout lacks, since the
        // font and alignment are looked up there.
        if (!item.visible || item.lines.isEmpty() || !m_designed.hasObject(item.name))
            continue;
        const ReportObject& object = m_designed.object(item.name);
        copy.texts.append({item.lines, item.rect, object.font, horizontalAlignment(object.align)});
    }
    m_copies.append(copy);
}
