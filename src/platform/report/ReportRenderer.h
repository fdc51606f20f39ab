#pragma once

#include "platform/report/ReportData.h"
#include "platform/report/ReportDisplayItem.h"
#include "platform/report/ReportLayout.h"

#include <QImage>
#include <QPageSize>

class QPagedPaintDevice;
class QPainter;

// Lays a layout out over its data (master band once per row, page footer at the bottom of every
// page) and draws the pages with QPainter on any device. The display list tells what landed
// where, so tests check a layout without looking at pixels.
class ReportRenderer {
public:
    ReportRenderer(ReportLayout layout, const ReportData& data);
    ReportRenderer(const ReportRenderer&) = delete;
    ReportRenderer& operator=(const ReportRenderer&) = delete;

    int pageCount() const { return m_pageCount; }
    const QList<ReportDisplayItem>& displayList() const { return m_items; }
    // The first item with that name on the given page; throws when there is none.
    const ReportDisplayItem& item(const QString& objectName, int page = 0) const;
    QPageSize pageSize() const;

    // The painter's coordinates must be layout units from the paper's top-left corner.
    void drawPage(QPainter& painter, int page) const;
    // Sets the device's paper to the layout's with zero margins and draws every page on it.
    // Throws std::runtime_error when the device cannot be painted on.
    void print(QPagedPaintDevice& device) const;
    QImage pageImage(int page, double dotsPerInch) const;

private:
    void placeObjects(const QList<ReportObject>& objects, int page, QPointF origin,
                      const ReportFields& row);
    void drawItem(QPainter& painter, const ReportObject& object,
                  const ReportDisplayItem& item) const;

    ReportLayout m_layout;
    QList<const ReportObject*> m_objects; // parallel to m_items
    QList<ReportDisplayItem> m_items;
    int m_pageCount = 1;
};
