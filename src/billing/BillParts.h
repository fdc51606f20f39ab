#pragma once

class DiscountRuleTable;
class FeeAmounts;
class PayButtons;
class QCheckBox;
class ReceiptRecord;
struct BillState;

// What the bill query and the month choice keep in step: the household's state, the receipt
// copies, the amount due and the pay buttons, with the discount rules and the overdue switch
// they read.
struct BillParts {
    BillState& state;
    ReceiptRecord& cds_main_;
    DiscountRuleTable& ClientDataSet1; // the discount rules, for the kind of the month count
    FeeAmounts& amounts;
    PayButtons& buttons;
    const QCheckBox& CheckBox2; // the overdue-discount switch
};
