/*
 * Appends two digits and a space per byte, high half first.
 */
#include "platform/sys/HexDump.h"

QString HexDump(QByteArrayView bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(bytes.size() * 3);
    for (char byte : bytes) {
        // char may be signed; unsigned keeps both indexes within 0 to 15.
        const auto value = static_cast<quint8>(byte);
        text += QLatin1Char(Digits[value >> 4]);
        text += QLatin1Char(Digits[value & 0x0F]);
        text += QLatin1Char(' ');
    }
    return text;
}
