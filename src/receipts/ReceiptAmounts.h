#pragma once

#include <QString>

// What the period-dependent fields of a receipt are worked out from: the months paid, the monthly
// charges, the month-discount factor and the amount box's text.
struct ReceiptAmounts {
    int gi_Mqty = 0;
    double gr_Fee = 0;
    double gr_Other = 0;
    double gr_Discount = 1;
    QString amountDue; // the text of the amount box Edit3
};
