#pragma once

#include <QFont>

// Receipt faces: 細明體 (MingLiU) where it is installed, else AR PL UMing TW; Arial, for the
// barcode's readable value, else a common sans face. Without these substitutions Qt falls back
// to a Latin face that has no Chinese glyphs.
class ReportFonts {
public:
    // Safe to call more than once; needs a QGuiApplication.
    static void install();
    static QFont font(const QString& family, int pixelHeight, bool bold);
};
