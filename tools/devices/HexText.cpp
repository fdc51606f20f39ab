/*
 * Formats bytes as text; toHex() gives lower-case digits, hence toUpper().
 */
#include "HexText.h"

#include <QByteArray>

namespace devices {

QString hexText(QByteArrayView bytes) {
    return QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper());
}

} // namespace devices
