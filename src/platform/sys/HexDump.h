#pragma once

#include <QByteArrayView>
#include <QString>

// Binary device traffic as the device logs show it: every byte as two upper-case hexadecimal
// digits followed by one space, so a non-empty text ends with a space ("07 03 1A ").
QString HexDump(QByteArrayView bytes);
