#include "receipts/layouts/ThermalDownloadBlock.h"

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportUnits.h"

namespace {

// The Android code overlaps the app text a little, as the receipts always printed it.
constexpr double kAndroidCodeOverlap = 8.4;

} // namespace

void ThermalDownloadBlock::moveUnderReceiptBox(ReportLayout& layout) {
    const QRectF box = layout.object(QStringLiteral("Shape1")).bounds;
    ReportObject& readme = layout.object(QStringLiteral("readme"));
    ReportObject& android = layout.object(QStringLiteral("Picture1"));
    ReportObject& iphone = layout.object(QStringLiteral("Picture2"));
    readme.bounds.moveTop(2 * box.top() + box.height());
    android.bounds.moveTop(readme.bounds.bottom() - kAndroidCodeOverlap);
    iphone.bounds.moveTop(readme.bounds.bottom());
    // Object places count from inside the top margin: the page must reach past it too, or the
    // foot of the code is cut off.
    const double lowest = std::max(android.bounds.bottom(), iphone.bounds.bottom());
    layout.setPageHeightMillimetres(layout.marginsMillimetres.top() +
                                    ReportUnits::toMillimetres(lowest));
}

void ThermalDownloadBlock::setVisible(ReportLayout& layout, bool visible) {
    for (const char* name : {"readme", "Picture1", "Picture2"})
        layout.setVisible(QLatin1String(name), visible);
}
