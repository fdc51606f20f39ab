#pragma once

#include <QDate>
#include <QTime>

// The journal's "yyyy-MM-dd HH:mm:ss", read by position: a day close reads hundreds of these,
// and the general format parser costs more than the rest of reading a row. Text is a
// QStringView or a QByteArrayView; anything but a valid date and time of that form gives false.
template <typename Text> bool readJournalStamp(Text text, QDate& date, QTime& time) {
    if (text.size() != 19)
        return false;
    bool ok = true;
    auto number = [&text, &ok](qsizetype from, qsizetype length) {
        bool digits = false;
        const int value = text.sliced(from, length).toInt(&digits);
        ok = ok && digits;
        return value;
    };
    date = QDate(number(0, 4), number(5, 2), number(8, 2));
    time = QTime(number(11, 2), number(14, 2), number(17, 2));
    return ok && date.isValid() && time.isValid();
}
