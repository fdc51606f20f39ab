/*
 * Turns trimmed text into a finite double or a decimal int; text that does not read as one goes to
 * a shared helper that throws.
 */
#include "service/NumberText.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace NumberText {

namespace {

[[noreturn]] void refuse(const QString& text, QStringView noun) {
    throw std::invalid_argument(QStringLiteral("'%1' 不是有效的%2").arg(text, noun).toStdString());
}

} // namespace

double real(const QString& text, QStringView noun) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // "nan" and "inf" read as numbers but are no amount.
    if (!ok || !std::isfinite(value))
        refuse(text, noun);
    return value;
}

int whole(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    // Also false for a fraction such as "12.5" or a value beyond int's range such as "3000000000".
    if (!ok)
        refuse(text, u"整數");
    return value;
}

} // namespace NumberText
