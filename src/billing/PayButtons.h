#pragma once

class QString;
class QWidget;
struct BillState;

// The payment group's buttons as the bill query, the month choice and the posting switch them,
// together with whether the bill on screen can be paid: the buttons never offer a bill that a
// refusal or failure left half-changed. Buttons are found by their names inside the fee tab; one
// that is not there is passed over.
class PayButtons {
public:
    PayButtons(QWidget& feeTab, BillState& state)
        : m_feeTab(feeTab)
        , m_state(state) {}

    // "信用卡", "SmartPay", "現金付款", "支票", "無摺存款", "轉帳", "匯款": the bill is complete.
    void enablePayment();
    // The bill is being replaced or failed to complete: the pay buttons and the month list wait
    // for the next bill.
    void disablePayment();
    // The bill on screen may stand paid already: the pay buttons wait for a new bill or the
    // ticks anew, and say why while they do.
    void withholdPayment(const QString& why);
    // The months are being chosen anew: the pay buttons wait, the month list stays for the
    // clerk's next choice.
    void suspendPayment();
    // "列印收據" and "交易取消" wait for a new payment.
    void disablePrintAndCancel();
    // An accepted management-fee payment can be printed or cancelled.
    void enablePrintAndCancel();
    // "列印收據" alone: an other-fee payment is printed but never cancelled.
    void setPrintEnabled(bool enabled);

private:
    void setEnabled(const QString& name, bool enabled);
    void setPayButtonsEnabled(bool enabled, const QString& why = {});

    QWidget& m_feeTab;
    BillState& m_state;
};
