#pragma once

#include "payment/TerminalFrame.h"
#include "platform/sys/Money.h"

#include <QString>
#include <cstdint>
#include <optional>

class QAbstractButton;

// A sale sent to the card terminal with the bill it charges for. The terminal's approval names no
// sale, so the counter keeps this record to post exactly what the customer's card paid, and only
// while the screen still shows that same unpaid bill.
struct CardSale {
    QAbstractButton* button = nullptr; // the card button that sent it; its caption is quoted
    TerminalFrame::CardKind kind = TerminalFrame::CardKind::CreditCard;
    int payType = 0;
    QString household; // address id
    QString barcode;   // the bill barcode the household was queried by, if any
    int months = 0;
    // The other-fee items the sale pays for; none for a management-fee bill.
    std::optional<QString> otherItems;
    QString amountText; // the amount due exactly as the terminal was asked to charge it
    // The clerk stopped waiting for the terminal's answer: an approval arriving later is a
    // charge that no longer belongs to anything on screen.
    bool abandoned = false;

    std::int64_t amount() const { return Money::wholeDollarsOr0(amountText); }
};
