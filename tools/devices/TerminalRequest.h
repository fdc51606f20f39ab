#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace devices {

// What a request message from the counter asks for: a sale (credit card "N" or SmartPay "S") for an
// amount, or a restart of the terminal.
struct TerminalRequest {
    enum class Kind { Sale, Restart, Invalid };
    Kind kind = Kind::Invalid;
    char cardKind = ' ';
    QByteArray amountText; // as sent: zero-filled to 12 characters, or longer and unfilled
    QByteArray sentAt;     // the counter's "yymmddhhnnss"
    QString fault;         // why an invalid message is invalid

    static TerminalRequest parse(QByteArrayView message);
};

} // namespace devices
