#pragma once

class QWidget;

// The payment group's buttons as the bill query and the posting switch them. Buttons are found
// by their names inside the fee tab; one that is not there is passed over.
class PayButtons {
public:
    explicit PayButtons(QWidget& feeTab)
        : m_feeTab(feeTab) {}

    // "信用卡", "SmartPay", "現金付款", "支票", "無摺存款", "轉帳", "匯款".
    void enablePayment();
    // After an accepted posting: the pay buttons and the month list, until the next bill.
    void disablePayment();
    // "列印收據" and "交易取消" wait for a new payment.
    void disablePrintAndCancel();
    // An accepted management-fee payment can be printed or cancelled.
    void enablePrintAndCancel();

private:
    void setEnabled(const char* const* names, bool enabled);

    QWidget& m_feeTab;
};
