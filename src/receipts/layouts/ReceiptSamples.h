#pragma once

#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

// A receipt filled with sample values, as the preview command, the layout checks and the
// benchmark print it.
class ReceiptSamples {
public:
    static inline const QString kBarcode = QStringLiteral("12345678");
    static inline const QString kTitle = QStringLiteral("106年01月～106年03月 管理費繳款收據");
    static const QStringList& copyLabels();

    // The three rows of the receipt record, one per copy label.
    static ReportData feeRecord(const QString& barcode);
    // The texts printing writes into the layout: remark, print number, detail lines, notice.
    static void fillFeeA4(ReportLayout& layout);
    static void fillFeeThermal(ReportLayout& layout);
    static ReportData otherFeeCopies();
    static void fillOtherFeeA4(ReportLayout& layout);
    static void fillOtherFeeThermal(ReportLayout& layout);
};
