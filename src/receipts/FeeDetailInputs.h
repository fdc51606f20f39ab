#pragma once

#include <QString>

// What the management-fee detail lines read from the fee screen besides the receipt record: the
// texts of the coupon and extra-charge boxes and the month discount.
struct FeeDetailInputs {
    QString Edit11; // discount-coupon amount
    QString Edit12; // electricity / air conditioning
    QString QEdit4; // water / penalty
    QString QEdit5; // other / parking
    double gr_MonDisc = 0;
};
