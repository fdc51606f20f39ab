/*
 * Reads typed values out of the reply's numbered fields and cuts the labels off its period lines.
 */
#include "billing/logic/BillReply.h"

#include "service/NumberText.h"

double BillReply::feePerMonth() const {
    return NumberText::real(m_reply.field(14));
}

double BillReply::otherPerMonth() const {
    return NumberText::real(m_reply.field(15));
}

int BillReply::proposedMonths() const {
    return NumberText::whole(m_reply.field(16));
}

QStringList BillReply::monthChoices() const {
    // An empty field still gives one entry, an empty text, because split keeps empty parts.
    return m_reply.field(17).split(u',');
}

QString BillReply::footerNotes() const {
    // Works on a copy, as replace changes the string it is called on.
    return QString(m_reply.field(18)).replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"));
}

NameValueList BillReply::monthFactors() const {
    return NameValueList::fromCommaText(m_reply.field(19));
}

double BillReply::monthDiscount() const {
    return NumberText::real(m_reply.field(22));
}

int BillReply::startMonthNumber() const {
    return NumberText::whole(m_reply.field(23));
}

namespace {

// Removes one occurrence of the part, wherever it stands; a text without it comes back whole.
QString withoutFirst(QString text, const QString& part) {
    const qsizetype at = text.indexOf(part);
    if (at >= 0)
        text.remove(at, part.size());
    return text;
}

} // namespace

QString BillReply::startMonthOf(const QString& startLine) {
    return withoutFirst(startLine, QStringLiteral("  繳費開始：民國"));
}

QString BillReply::endMonthOf(const QString& endLine) {
    return withoutFirst(endLine, QStringLiteral("  繳費結束：民國"));
}
