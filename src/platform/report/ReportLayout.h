#pragma once

#include "platform/report/ReportBand.h"

#include <QMarginsF>
#include <QSizeF>

// A page layout: paper, margins, page font, bands and the objects that stand on the page.
// Screens find objects by name and change their text, visibility, place and the page height.
class ReportLayout {
public:
    QString name;
    int paperSizeCode = 0;
    QSizeF pageSizeMillimetres;
    QMarginsF marginsMillimetres;
    ReportFont pageFont;
    QList<ReportBand> bands;
    QList<ReportObject> pageObjects; // in drawing order

    // Throws std::runtime_error naming the layout and the object when there is no such object.
    ReportObject& object(const QString& objectName);
    const ReportObject& object(const QString& objectName) const;
    bool hasObject(const QString& objectName) const;

    void setText(const QString& objectName, const QString& text);
    void setVisible(const QString& objectName, bool visible);
    void setTop(const QString& objectName, double top);
    void setPageHeightMillimetres(double height) { pageSizeMillimetres.setHeight(height); }

    const ReportBand* band(ReportBandKind kind) const;
    // The printable area inside the margins, in layout units.
    QSizeF areaSize() const;

private:
    ReportObject* find(const QString& objectName);
};
