#pragma once

#include <QString>
#include <cstdint>

class AmountBox;
class ManagementFeeSheet;
class QObject;
class ReceiptRecord;
struct BillState;

// Keeps the amount due, the cash and the change in step with the months, the extra charges and
// the coupon, and the receipt copies with the amount due.
class FeeAmounts {
public:
    FeeAmounts(ManagementFeeSheet& sheet, AmountBox& amounts, const BillState& state,
               ReceiptRecord& cds_main_);

    // Writes the amount due into Edit3 as plain digits.
    void ComputeTotal();
    // The amount due as the clerk sees it and the receipt copies print it.
    QString amountDueText() const;
    // The amount due, worked out from the state and the boxes as ComputeTotal shows it.
    std::int64_t amountDue() const;
    // An extra charge or the coupon changed.
    void Edit12Change();
    // The amount due, the cash or the change changed. A cash or amount text that is not a whole
    // number raises std::invalid_argument and leaves the change as it was.
    void Edit4Change(const QObject* changed);

private:
    ManagementFeeSheet& m_sheet;
    AmountBox& m_amounts;
    const BillState& m_state;
    ReceiptRecord& m_receipts;
};
