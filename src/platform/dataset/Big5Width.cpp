#include "platform/dataset/Big5Width.h"

#include "platform/sys/Big5Text.h"

#include <array>
#include <atomic>

namespace {

// 0 = not looked up yet, else the byte count of that UTF-16 code unit.
std::array<std::atomic<quint8>, 0x10000> characterWidths{};

qsizetype widthOf(char16_t unit) {
    if (unit < 0x80)
        return 1;
    quint8 width = characterWidths[unit].load(std::memory_order_relaxed);
    if (width == 0) {
        width = quint8(Big5Text::byteLength(QString(QChar(unit))));
        characterWidths[unit].store(width, std::memory_order_relaxed);
    }
    return width;
}

} // namespace

qsizetype Big5Width::of(const QString& text) {
    qsizetype bytes = 0;
    for (const QChar character : text) {
        if (character.isSurrogate()) // pairs are rare: let the codec count the whole text
            return Big5Text::byteLength(text);
        bytes += widthOf(character.unicode());
    }
    return bytes;
}
