/*
 * Converts between text and Big5 bytes through one shared codec, and measures text by the bytes it
 * encodes to.
 */
#include "platform/sys/Big5Text.h"

#include <QStringView>
#include <QTextCodec>

namespace Big5Text {
namespace {

// "cp950" names IBM's variant on this Qt build; "Big5" is the Windows code page.
QTextCodec& codec() {
    // Looked up at the first call and kept for later ones.
    static QTextCodec* const big5 = QTextCodec::codecForName("Big5");
    Q_ASSERT(big5 != nullptr);
    return *big5;
}

qsizetype characterBytes(QStringView character) {
    return codec().fromUnicode(character).size();
}

} // namespace

qsizetype byteLength(const QString& text) {
    return encode(text).size();
}

QString cutToBytes(const QString& text, qsizetype maxBytes) {
    qsizetype used = 0;
    qsizetype position = 0;
    while (position < text.size()) {
        // A surrogate pair is measured and kept as one unit, so the cut cannot leave half of it
        // behind.
        const qsizetype width =
            text.at(position).isHighSurrogate() && position + 1 < text.size() ? 2 : 1;
        const qsizetype bytes = characterBytes(QStringView(text).mid(position, width));
        // With maxBytes 4, "A中文" uses 1 + 2 bytes; the next 2 would make 5, so "A中" is returned.
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        position += width;
    }
    return text.left(position);
}

QByteArray encode(const QString& text) {
    return codec().fromUnicode(text);
}

QString decode(const QByteArray& bytes) {
    return codec().toUnicode(bytes);
}

} // namespace Big5Text
