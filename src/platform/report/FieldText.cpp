/*
 * Fills fields in one pass from left to right: expand copies the plain text between brackets and
 * puts the row's value in place of each field, and grouped formats the ones marked for it.
 * Inserted values are not searched for fields again.
 */
#include "platform/report/FieldText.h"

#include "platform/sys/Money.h"

#include <stdexcept>

QString FieldText::expand(const QString& text, const ReportFields& row) {
    QString result;
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype open = text.indexOf(u'[', position);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open);
        // A '[' that is never closed prints as it stands, with the rest of the text.
        if (close < 0) {
            result += text.mid(position);
            break;
        }
        result += text.mid(position, open - position);
        const QString field = text.mid(open + 1, close - open - 1);
        const qsizetype colon = field.indexOf(u':');
        if (colon < 0) {
            result += row.value(field);
        } else {
            const QString format = field.mid(colon + 1);
            const QString value = row.value(field.left(colon));
            // Any other format is ignored.
            result += format == QLatin1String("#,###") ? grouped(value) : value;
        }
        position = close + 1;
    }
    return result;
}

QString FieldText::grouped(const QString& number) {
    bool isNumber = false;
    // Reads "1234.5" but not "1,234", which is returned unchanged.
    const double value = number.trimmed().toDouble(&isNumber);
    if (!isNumber)
        return number;
    try {
        return Money::formatThousands(Money::roundHalfEven(value));
    } catch (const std::out_of_range&) {
        return number; // no whole amount: printed as it came rather than stopping the print
    }
}
