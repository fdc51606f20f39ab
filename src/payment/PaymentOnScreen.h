#pragma once

#include "payment/PaymentOrder.h"

#include <QString>

class FeeAmounts;
class ManagementFeeSheet;
class OtherFeePayment;
class QTabWidget;
struct BillState;

// The payment the pay buttons would take now, read off the screen in one place for every way of
// paying: the bill of the fee sheet, or the ticked other fees while their page is in front.
class PaymentOnScreen {
public:
    struct Parts {
        const ManagementFeeSheet& TabSheet10; // the boxes posted with a management fee
        const QTabWidget& PageControl3;       // which sheet is in front
        const FeeAmounts& amounts;
        const BillState& state;
        OtherFeePayment& otherFees;
    };

    explicit PaymentOnScreen(Parts parts);

    // A recount of the ticks still waiting runs first, so the order holds what the amount box
    // shows.
    PaymentOrder current();
    // Why the order cannot be taken as it stands; empty when it can. Nothing is confirmed,
    // kicked, charged or sent for an order with a reason.
    QString whyNotPayable(const PaymentOrder& order) const;
    bool feeSheetInFront() const;

private:
    PaymentOrder managementFee() const;

    Parts m_parts;
};
