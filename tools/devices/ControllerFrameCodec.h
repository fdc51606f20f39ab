#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace devices {

// The door controller's frame, both ways: 07 03, the total length (4 bytes), the sequence number
// (2 bytes), a command (request) or result code (reply), data, a checksum that is the sum of all
// bytes before it modulo 256, and the trailer 04. Numbers are most significant byte first.
class ControllerFrameCodec {
public:
    static constexpr char Lead = 0x07;
    static constexpr char Kind = 0x03;
    static constexpr char Trailer = 0x04;
    static constexpr quint8 WriteUserCommand = 0x07;
    static constexpr quint8 CountUsersCommand = 0x04;
    static constexpr qsizetype HeaderLength = 9; // through the command or result byte
    static constexpr qsizetype LengthOffset = 2;
    static constexpr qsizetype SequenceOffset = 6;
    static constexpr qsizetype CodeOffset = 8;
    static constexpr qsizetype MinimumLength = HeaderLength + 2;
    static constexpr qsizetype WriteUserLength = 106;
    static constexpr qsizetype CountUsersLength = 11;

    static char checksum(QByteArrayView bytes);
    static QByteArray frame(quint16 sequence, quint8 code, QByteArrayView data);
    static quint32 readNumber(QByteArrayView bytes, qsizetype offset, qsizetype size);
    static void writeNumber(QByteArray& bytes, qsizetype offset, qsizetype size, quint32 value);
};

} // namespace devices
