/*
 * Builds a modal dialog around a QPrintPreviewWidget and lets the renderer draw into it. The
 * widget asks for its pages through paintRequested, and the handler answers with the whole report
 * in one go; the print button only runs the caller's callback. The handlers hold references to the
 * renderer, the callback and local objects, which works because exec() does not return until the
 * window closes.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportUnits.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

void ReportPreview::show(const ReportRenderer& renderer, QWidget* parent,
                         const std::function<bool()>& print) {
    QPrinter pages(QPrinter::HighResolution);
    // Full page and zero margins put the painter's origin at the paper's corner, where drawPage
    // expects it.
    pages.setFullPage(true);
    pages.setPageLayout(QPageLayout(renderer.pageSize(), QPageLayout::Portrait, QMarginsF()));

    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("預覽列印"));
    auto* view = new QPrintPreviewWidget(&pages, &dialog);
    QObject::connect(view, &QPrintPreviewWidget::paintRequested, &dialog, [&](QPrinter* target) {
        QPainter painter(target);
        painter.scale(target->logicalDpiX() / ReportUnits::kPerInch,
                      target->logicalDpiY() / ReportUnits::kPerInch);
        for (int page = 0; page < renderer.pageCount(); ++page) {
            if (page > 0)
                target->newPage();
            renderer.drawPage(painter, page);
        }
    });
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* printButton =
        buttons->addButton(QStringLiteral("列印"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("關閉"), QDialogButtonBox::RejectRole);
    QObject::connect(printButton, &QPushButton::clicked, &dialog, [&] {
        if (print())
            dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(view, 1);
    layout->addWidget(buttons);
    const QSize room = dialog.screen()->availableGeometry().size();
    // At most 900 by 1000, less on a small screen: 1000 units of free height give a window 900
    // high.
    dialog.resize(qMin(900, room.width()), qMin(1000, room.height() * 9 / 10));
    dialog.exec();
}
