/*
 * Wraps a message for the line and computes its check byte.
 */
#include "TerminalFrameCodec.h"

namespace devices {

char TerminalFrameCodec::checkByte(QByteArrayView message) {
    // Starting from ETX includes it in the XOR: 0x41 alone gives 0x42.
    char check = Etx;
    for (char byte : message)
        check ^= byte;
    return check;
}

QByteArray TerminalFrameCodec::frame(QByteArrayView message) {
    QByteArray frame;
    frame.reserve(message.size() + 3);
    frame.append(Stx);
    frame.append(message);
    frame.append(Etx);
    frame.append(checkByte(message));
    return frame;
}

} // namespace devices
