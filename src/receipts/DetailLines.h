#pragma once

#include <QStringList>
#include <cstdint>

class ReceiptTextTarget;

// The two columns of a receipt's detail box, description and amount, built line by line and
// then written into the layout's detailDesc and detailAmt.
class DetailLines {
public:
    // A description holding a line break takes two lines of its column.
    void addLine(const QString& description, std::int64_t amount);
    void addEmptyAmountLine() { m_amounts.append(QString()); }

    QString descriptionText() const;
    QString amountText() const;
    void writeTo(ReceiptTextTarget& layout) const;

    static QString amountWithUnit(std::int64_t amount);

private:
    QStringList m_descriptions;
    QStringList m_amounts;
};
