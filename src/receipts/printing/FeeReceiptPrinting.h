#pragma once

#include "platform/report/ReportLayout.h"

class Dialogs;
class JournalledService;
class ManagementFeeSheet;
class OtherFeeReceiptPrinting;
class ProgramSettings;
class QAbstractButton;
class QCheckBox;
class QTabWidget;
class QWidget;
class ReceiptOutput;
class ReceiptRecord;
class TQComboBox;
struct BillState;
struct SessionInfo;

// "列印收據": for a management-fee payment the receipt's print number, then the A4 sheet of three
// stubs in a preview, or the thermal copies straight to the printer; with the other-fee page in
// front, that payment's receipt.
class FeeReceiptPrinting {
public:
    struct Parts {
        QAbstractButton& BitBtn17;            // "交易取消", which a printed receipt ends
        const QTabWidget& PageControl3;       // which sheet is in front
        const ManagementFeeSheet& TabSheet10; // the remark and the boxes the detail lines name
        const QAbstractButton& RadioButton3;  // "A4"; else thermal paper
        BillState& state;
        ReceiptRecord& cds_main_;
        const TQComboBox& QComboBox7;       // thermal copies: "1", "2" or "3"
        const QCheckBox& CheckBox3;         // the notice on the resident's copy
        const QCheckBox& CheckBox4;         // the app's download codes on the resident's copy
        OtherFeeReceiptPrinting& otherFees; // prints when the other-fee page is in front
        const QWidget& window;              // its caption titles every message
    };

    FeeReceiptPrinting(Parts parts, JournalledService& service, const SessionInfo& session,
                       const ProgramSettings& settings, Dialogs& dialogs, ReceiptOutput& output);

    void BitBtn10Click();
    void PrintFeeReceipt();
    // The previewed A4 receipt went to the printer: the payment can no longer be cancelled.
    void frxReport1PrintReport();

private:
    // Fetches the print number unless the receipt has one. False when the service refused it.
    bool fetchPrintNumber();
    void printA4();
    void printThermal();
    QString appAddress() const;
    void notice(const QString& text);

    Parts m_parts;
    JournalledService& m_service;
    const SessionInfo& m_session;
    const ProgramSettings& m_settings; // the app address of the download codes
    Dialogs& m_dialogs;
    ReceiptOutput& m_output;
    ReportLayout m_frxReport1; // the A4 receipt
    ReportLayout m_frxReport2; // the thermal receipt's texts; each copy is laid out from it
};
