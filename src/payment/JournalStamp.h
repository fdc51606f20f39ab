#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QStringView>
#include <QTime>

namespace JournalStampDigits {

inline char16_t at(QStringView text, qsizetype index) {
    return text[index].unicode();
}

inline char16_t at(QByteArrayView text, qsizetype index) {
    return char16_t(static_cast<unsigned char>(text[index]));
}

} // namespace JournalStampDigits

// The journal's "yyyy-MM-dd HH:mm:ss", read by position, digit by digit: a day close reads
// hundreds of these, and a general number or format parser costs more than the rest of reading a
// row. Text is a QStringView or a QByteArrayView; anything but a valid date and time of that form
// gives false.
template <typename Text> bool readJournalStamp(Text text, QDate& date, QTime& time) {
    if (text.size() != 19)
        return false;
    bool ok = true;
    auto number = [&text, &ok](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype index = from; index < from + length; ++index) {
            const char16_t digit = JournalStampDigits::at(text, index);
            ok = ok && digit >= u'0' && digit <= u'9';
            value = value * 10 + (digit - u'0');
        }
        return value;
    };
    date = QDate(number(0, 4), number(5, 2), number(8, 2));
    time = QTime(number(11, 2), number(14, 2), number(17, 2));
    return ok && date.isValid() && time.isValid();
}
