#pragma once

#include <QByteArray>
#include <QString>

// Receipt field widths count bytes of the Big5 code page: a Chinese character takes two, ASCII one.
// A character Big5 cannot hold is written as one "?" and counts one byte.
namespace Big5Text {

qsizetype byteLength(const QString& text);

// The longest leading part of text that fits into maxBytes, never splitting a character.
QString cutToBytes(const QString& text, qsizetype maxBytes);

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

} // namespace Big5Text
