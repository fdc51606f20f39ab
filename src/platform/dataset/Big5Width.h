#pragma once

#include <QString>

// Byte length of a text in the Big5 code page, as Big5Text counts it, but fast enough to check
// every value stored in a table: each character's width is looked up once and remembered.
class Big5Width {
public:
    static qsizetype of(const QString& text);
};
