/*
 * Looks up a layout's objects and bands by name or kind and changes single objects. The setters go
 * through object, which throws for an unknown name, while hasObject and band report absence
 * without throwing.
 */
#include "platform/report/ReportLayout.h"

#include "platform/report/ReportUnits.h"

#include <stdexcept>

// Page objects are searched before the bands, and the first match wins when a name occurs twice.
// The pointer leads into the lists, so adding or removing objects or bands can invalidate it.
ReportObject* ReportLayout::find(const QString& objectName) {
    for (ReportObject& candidate : pageObjects) {
        if (candidate.name == objectName)
            return &candidate;
    }
    for (ReportBand& candidateBand : bands) {
        for (ReportObject& candidate : candidateBand.objects) {
            if (candidate.name == objectName)
                return &candidate;
        }
    }
    return nullptr;
}

ReportObject& ReportLayout::object(const QString& objectName) {
    if (ReportObject* found = find(objectName))
        return *found;
    throw std::runtime_error(
        QStringLiteral("版面 %1 沒有物件 %2").arg(name, objectName).toStdString());
}

const ReportObject& ReportLayout::object(const QString& objectName) const {
    return const_cast<ReportLayout*>(this)->object(objectName);
}

bool ReportLayout::hasObject(const QString& objectName) const {
    return const_cast<ReportLayout*>(this)->find(objectName) != nullptr;
}

void ReportLayout::setText(const QString& objectName, const QString& text) {
    object(objectName).setText(text);
}

void ReportLayout::setVisible(const QString& objectName, bool visible) {
    object(objectName).visible = visible;
}

void ReportLayout::setTop(const QString& objectName, double top) {
    // Moves the whole rectangle: the height stays and the bottom moves along.
    object(objectName).bounds.moveTop(top);
}

const ReportBand* ReportLayout::band(ReportBandKind kind) const {
    for (const ReportBand& candidate : bands) {
        if (candidate.kind == kind)
            return &candidate;
    }
    return nullptr;
}

QSizeF ReportLayout::areaSize() const {
    // A page 210 mm wide with side margins of 10 mm each leaves 190 mm to convert.
    const QSizeF area = pageSizeMillimetres.shrunkBy(marginsMillimetres);
    return {ReportUnits::fromMillimetres(area.width()),
            ReportUnits::fromMillimetres(area.height())};
}
