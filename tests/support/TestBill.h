#pragma once

#include <QByteArray>
#include <QChar>
#include <QStringList>

// The bill reply of household ADDR9: 1200 a month plus 100 other, proposing 2 of 3 months from
// 107年09月 (2600 due), month factors 3=0.95 and 12=0.9167.
QStringList testBillFields();
// A reply body: "out=" and the fields joined by the separator.
QByteArray replyBody(const QStringList& fields, QChar separator = u'\n');
