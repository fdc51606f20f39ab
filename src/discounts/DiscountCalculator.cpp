#include "discounts/DiscountCalculator.h"

#include "controls/TQEdit.h"
#include "discounts/DiscountRuleTable.h"

#include <stdexcept>

namespace {

double numberIn(const TQEdit& box) {
    bool ok = false;
    const double value = box.text().toDouble(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("'%1' 不是有效的數字").arg(box.text()).toStdString());
    return value;
}

// The pattern "0.####": at least one digit before the point, at most four after it, no trailing
// zeros and no bare point.
QString upToFourDecimals(double value) {
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

} // namespace

DiscountCalculator::DiscountCalculator(TQEdit& QEdit1, TQEdit& QEdit2, TQEdit& QEdit3,
                                       DiscountRuleTable& ClientDataSet1)
    : m_monthsPaid(QEdit1)
    , m_monthsFree(QEdit2)
    , m_factor(QEdit3)
    , m_rules(ClientDataSet1) {}

void DiscountCalculator::QEdit1Change() {
    const double monthsFree = numberIn(m_monthsFree);
    const double monthsPaid = numberIn(m_monthsPaid);
    if (monthsPaid == 0)
        throw std::runtime_error("繳費月數為 0，無法計算折扣（除以零）");
    m_factor.setText(upToFourDecimals(1 - monthsFree / monthsPaid));
}

void DiscountCalculator::Button4Click() {
    m_rules.Edit();
    m_rules.FieldByName(DiscountRuleTable::kMonths).SetText(m_monthsPaid.text());
    m_rules.FieldByName(DiscountRuleTable::kRate).SetText(m_factor.text());
    m_rules.Post();
}
