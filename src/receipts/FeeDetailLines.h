#pragma once

#include "receipts/DetailLines.h"
#include "receipts/FeeDetailInputs.h"
#include "receipts/ReceiptTextTarget.h"

class ReceiptRecord;

// The detail lines of a management-fee receipt: fee, other charge, coupon, the three extra
// charges and the month discount, each only when it is not 0.
class FeeDetailLines {
public:
    FeeDetailLines(ReceiptRecord& cds_main_, const FeeDetailInputs& screen);

    // Fills detailDesc and detailAmt of the layout from the record's current row and the screen.
    void BuildFeeDetailLines(ReceiptTextTarget& layout) const;
    // Adds one line; a management-fee line is followed by empty amount lines, so the amounts stay
    // level with its two-line description on the paper's width.
    static void AddDetailLine(DetailLines& lines, ReceiptPaper paper, std::int64_t amount,
                              const QString& description);

private:
    ReceiptRecord& m_record;
    FeeDetailInputs m_screen;
};
