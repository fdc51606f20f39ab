#pragma once

#include <QByteArray>
#include <QList>

namespace devices {

// How the simulated card terminal behaves.
struct TerminalScript {
    // Response code of each sale in turn; the last one answers every further sale.
    QList<QByteArray> saleCodes{"0000"};
    QByteArray restartCode = "0000";
    // The ACK pair goes out at once; the reply frame this long afterwards. Above one second the
    // counter sees the two as separate pieces, as with a real customer at the keypad.
    int replyDelayMs = 2000;
    bool sendAckPair = true;
    // When above zero, the reply frame goes out a second time this long after the first, as from
    // a terminal that missed the counter's acknowledgement.
    int repeatReplyAfterMs = 0;
};

} // namespace devices
