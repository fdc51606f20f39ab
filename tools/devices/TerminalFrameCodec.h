#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace devices {

// The card terminal's frame: STX, a 400-byte ASCII message, ETX and a check byte that is the XOR
// of the message bytes and the ETX.
class TerminalFrameCodec {
public:
    static constexpr char Stx = 0x02;
    static constexpr char Etx = 0x03;
    static constexpr char Ack = 0x06;
    static constexpr qsizetype MessageLength = 400;
    static constexpr qsizetype FrameLength = MessageLength + 3;
    static constexpr qsizetype EtxOffset = 1 + MessageLength;
    static constexpr qsizetype CheckByteOffset = EtxOffset + 1;

    static char checkByte(QByteArrayView message);
    static QByteArray frame(QByteArrayView message);
    // What the counter and the terminal send to acknowledge a frame: two ACK bytes, unframed.
    static QByteArray ackPair() { return QByteArray(2, Ack); }
};

} // namespace devices
