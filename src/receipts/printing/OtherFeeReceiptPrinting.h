#pragma once

#include "platform/dataset/MemoryTable.h"
#include "platform/report/ReportLayout.h"

#include <cstdint>

class Clock;
class OtherFeeTable;
class ProgramSettings;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class ReceiptOutput;
class ReceiptTextTarget;
class TQComboBox;
struct OtherFeeReceipt;
struct SessionInfo;

// The receipt of an accepted other-fee payment: its ticked items with their total and the
// household the service named, on an A4 sheet of three stubs in a preview, or in thermal copies
// straight to the printer. It carries no print number and no barcode.
class OtherFeeReceiptPrinting {
public:
    struct Parts {
        const QAbstractButton& RadioButton3; // "A4"; else thermal paper
        OtherFeeTable& cds_other_;           // the ticked items, locked since the payment
        QLineEdit& Edit3;                    // the amount due, set to the items' total
        const QLineEdit& Edit7;              // the remark
        const OtherFeeReceipt& paid;
        const TQComboBox& QComboBox7; // thermal copies: "1", "2" or "3"
        const QCheckBox& CheckBox3;   // the notice on the resident's copy
        const QCheckBox& CheckBox4;   // the app's download codes on the resident's copy
    };

    OtherFeeReceiptPrinting(Parts parts, const SessionInfo& session,
                            const ProgramSettings& settings, ReceiptOutput& output,
                            const Clock& clock);

    void PrintOtherFeeReceipt();
    // Fills the layout's detail columns with the ticked items that cost something, and the
    // amount box with their total; returns the total.
    std::int64_t BuildOtherFeeDetailLines(ReceiptTextTarget& layout);

private:
    void printA4();
    void printThermal();
    void fillPaymentTexts();

    Parts m_parts;
    const SessionInfo& m_session;
    const ProgramSettings& m_settings; // the app address of the download codes
    ReceiptOutput& m_output;
    const Clock& m_clock;
    ReportLayout m_frxReport3; // the A4 receipt
    ReportLayout m_frxReport4; // the thermal receipt's texts; each copy is laid out from it
    MemoryTable cds_OtherP_;   // one row per A4 stub
};
