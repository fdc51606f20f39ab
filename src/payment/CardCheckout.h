#pragma once

#include "payment/CardSale.h"

class Dialogs;
class OtherFeePayment;
class QAbstractButton;
class QLineEdit;
class QWidget;
class TerminalLink;
struct BillState;

// The card buttons: a sale on the terminal for the bill on screen, or for the ticked other fees
// when their page is in front, one sale at a time. A press while a sale waits sends nothing; the
// clerk may instead stop waiting for it, once the terminal shows that sale has ended.
class CardCheckout {
public:
    // Edit3: the amount due, as the terminal is asked to charge it; window: its caption titles
    // the question.
    CardCheckout(TerminalLink& terminal, const BillState& state, const QLineEdit& Edit3,
                 OtherFeePayment& otherFees, Dialogs& dialogs, const QWidget& window);

    // "信用卡" and "SmartPay". Throws std::runtime_error when the terminal's port is not open.
    void BitBtn3Click(QAbstractButton* sender);

private:
    CardSale saleFor(QAbstractButton& sender);

    TerminalLink& m_terminal;
    const BillState& m_state;
    const QLineEdit& m_edit3;
    OtherFeePayment& m_otherFees;
    Dialogs& m_dialogs;
    const QWidget& m_window;
};
