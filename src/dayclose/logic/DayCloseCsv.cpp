/*
 * Writes one CSV line per journal row, including rows that add nothing to the totals. Numbers go
 * through number() and free text through field(), which keeps separators and quotes inside a text
 * from breaking the columns.
 */
#include "dayclose/logic/DayCloseCsv.h"

#include "dayclose/logic/DayCloseBuilder.h"
#include "dayclose/logic/JournalTexts.h"

#include <QStringList>

namespace {

// A text a spreadsheet would take for a formula is kept as text.
QString field(const QString& text) {
    QString value = text;
    // Text starting with one of these signs gets an apostrophe in front: =1+2 becomes '=1+2.
    // Amounts do not pass through here, so -1200 stays a number.
    if (!value.isEmpty() && QStringLiteral("=+-@").contains(value.front()))
        value.prepend(u'\'');
    // Quotes the whole text and doubles the quotes inside it: a"b,c becomes "a""b,c". The
    // apostrophe is already in place and so ends up inside the quotes.
    if (value.contains(u',') || value.contains(u'"') || value.contains(u'\n') ||
        value.contains(u'\r'))
        return u'"' + value.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return value;
}

QString number(int64_t value) {
    return QString::number(value);
}

} // namespace

QByteArray DayCloseCsv::write(const DayCloseReport& report) {
    // These eighteen titles must match the values below in number and order.
    QStringList lines{QStringLiteral("編號,時間,作業,結果,經手人,住戶,月數,金額,付款方式,"
                                     "服務編號,原交易編號,關於,面額,數量,備註,說明,計入金額,"
                                     "計入付款方式")};
    for (const JournalRecord& row : report.rows) {
        // Tests for an entry and not for an amount, so a row that counts with 0 shows 0, while a
        // row that does not count leaves both last columns empty.
        const bool counted = report.contributions.contains(row.id);
        const int countedPayType = report.contributionPayTypes.value(row.id);
        lines << QStringList{number(row.id),
                             row.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                             JournalTexts::operation(row.entry.operation),
                             JournalTexts::outcome(row),
                             field(row.entry.clerk),
                             field(row.entry.household),
                             number(row.entry.months),
                             number(row.entry.amount),
                             row.entry.payType ? DayCloseBuilder::payTypeName(row.entry.payType)
                                               : QString(),
                             field(row.serviceId),
                             field(row.entry.paymentId),
                             row.entry.about ? number(row.entry.about) : QString(),
                             row.entry.unit ? number(row.entry.unit) : QString(),
                             row.entry.unit ? number(row.entry.quantity) : QString(),
                             field(row.entry.note),
                             field(row.outcomeText),
                             counted ? number(report.contributions.value(row.id)) : QString(),
                             counted ? DayCloseBuilder::payTypeName(countedPayType) : QString()}
                     .join(u',');
    }
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}
