#pragma once

#include "payment/CardSale.h"

class Dialogs;
class PaymentOnScreen;
class QAbstractButton;
class QWidget;
class RepeatedPaymentGuard;
class TerminalLink;

// The card buttons: a sale on the terminal for the payment on screen, the bill or the ticked other
// fees, one sale at a time. A card is charged only for a payment that could be posted, and never
// for nothing. A press while a sale waits sends nothing; the clerk may instead stop waiting for
// it, once the terminal shows that sale has ended.
class CardCheckout {
public:
    // window: its caption titles the questions.
    CardCheckout(TerminalLink& terminal, PaymentOnScreen& screen, RepeatedPaymentGuard& repeats,
                 Dialogs& dialogs, const QWidget& window);

    // "信用卡" and "SmartPay". Throws std::runtime_error, with the clerk's text, when the payment
    // cannot be taken or the terminal's port is not open; nothing went out then.
    void BitBtn3Click(QAbstractButton* sender);

private:
    TerminalLink& m_terminal;
    PaymentOnScreen& m_screen;
    RepeatedPaymentGuard& m_repeats;
    Dialogs& m_dialogs;
    const QWidget& m_window;
};
