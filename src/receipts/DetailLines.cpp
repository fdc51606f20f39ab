/*
 * Collects descriptions and amounts in two separate lists and joins each with line breaks into one
 * text object. Nothing ties the lists together, so callers keep the columns level.
 */
#include "receipts/DetailLines.h"

#include "platform/sys/Money.h"
#include "receipts/ReceiptTextTarget.h"

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

} // namespace

void DetailLines::addLine(const QString& description, std::int64_t amount) {
    m_descriptions.append(description);
    m_amounts.append(amountWithUnit(amount));
}

// Thousands are grouped before the unit: 4500 gives "4,500元".
QString DetailLines::amountWithUnit(std::int64_t amount) {
    return Money::formatThousands(amount) + QStringLiteral("元");
}

QString DetailLines::descriptionText() const {
    return m_descriptions.join(kLineBreak);
}

QString DetailLines::amountText() const {
    return m_amounts.join(kLineBreak);
}

void DetailLines::writeTo(ReceiptTextTarget& layout) const {
    layout.setObjectText(QStringLiteral("detailDesc"), descriptionText());
    layout.setObjectText(QStringLiteral("detailAmt"), amountText());
}
