#pragma once

#include "payment/PaymentOrder.h"
#include "payment/TerminalFrame.h"

#include <QString>

class QAbstractButton;

// A sale sent to the card terminal with the bill it charges for. The terminal's approval names no
// sale, so the counter keeps this record to post exactly what the customer's card paid, and only
// while the screen still shows that same unpaid bill.
struct CardSale {
    QAbstractButton* button = nullptr; // the card button that sent it; its caption is quoted
    TerminalFrame::CardKind kind = TerminalFrame::CardKind::CreditCard;
    int payType = 0;
    // What the sale charges for, gathered from the screen when it was sent.
    PaymentOrder order;
    // The clerk stopped waiting for the terminal's answer: an approval arriving later is a
    // charge that no longer belongs to anything on screen.
    bool abandoned = false;

    // The amount as the terminal is asked to charge it.
    QString amountText() const { return QString::number(order.amount); }
};
