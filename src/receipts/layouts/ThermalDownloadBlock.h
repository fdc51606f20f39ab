#pragma once

class ReportLayout;

// The app text and the two download codes of a thermal receipt.
class ThermalDownloadBlock {
public:
    // Moves the block up under the receipt box when the notice box is left out, and ends the
    // page at the bottom of the taller code.
    static void moveUnderReceiptBox(ReportLayout& layout);
    static void setVisible(ReportLayout& layout, bool visible);
};
