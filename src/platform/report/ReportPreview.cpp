#include "platform/report/ReportPreview.h"

#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportUnits.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

void ReportPreview::show(const ReportRenderer& renderer, QWidget* parent,
                         const std::function<void()>& printed) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(renderer.pageSize(), QPageLayout::Portrait, QMarginsF()));
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        QPainter painter(target);
        painter.scale(target->logicalDpiX() / ReportUnits::kPerInch,
                      target->logicalDpiY() / ReportUnits::kPerInch);
        for (int page = 0; page < renderer.pageCount(); ++page) {
            if (page > 0)
                target->newPage();
            renderer.drawPage(painter, page);
        }
    });
    // The dialog closes accepted only after the clerk printed from it.
    if (dialog.exec() == QDialog::Accepted && printed)
        printed();
}
