#pragma once

class DiscountRuleTable;
class TQEdit;

// Turns months paid and months free into the price factor, and writes it into the current rule.
class DiscountCalculator {
public:
    DiscountCalculator(TQEdit& QEdit1, TQEdit& QEdit2, TQEdit& QEdit3,
                       DiscountRuleTable& ClientDataSet1);

    // QEdit3 := 1 − QEdit2 / QEdit1 as "0.####". A box that is not a number, or QEdit1 at 0,
    // throws and leaves QEdit3 as it was.
    void QEdit1Change();
    // Months and factor into the current rule (a new one on an empty list) and store it.
    void Button4Click();

private:
    TQEdit& m_monthsPaid;
    TQEdit& m_monthsFree;
    TQEdit& m_factor;
    DiscountRuleTable& m_rules;
};
