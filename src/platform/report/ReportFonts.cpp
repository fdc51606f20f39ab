#include "platform/report/ReportFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

void substituteWhenMissing(const QString& family, const QStringList& standIns) {
    if (!QFontDatabase::hasFamily(family))
        QFont::insertSubstitutions(family, standIns);
}

} // namespace

void ReportFonts::install() {
    // The static runs the block once, so later calls do not extend the lists again.
    static const bool installed = [] {
        const QStringList mingStandIns{QStringLiteral("MingLiU"), QStringLiteral("AR PL UMing TW"),
                                       QStringLiteral("AR PL UMing TW MBE")};
        substituteWhenMissing(QStringLiteral("細明體"), mingStandIns);
        // mid(1) drops MingLiU itself, leaving the two others.
        substituteWhenMissing(QStringLiteral("MingLiU"), mingStandIns.mid(1));
        substituteWhenMissing(QStringLiteral("Arial"),
                              {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    Q_UNUSED(installed);
}

QFont ReportFonts::font(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    // Layout measures and the printed page must agree, whatever the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}
