/*
 * Builds the controller's frames and converts their numbers to and from bytes, most significant
 * first.
 */
#include "ControllerFrameCodec.h"

namespace devices {

char ControllerFrameCodec::checksum(QByteArrayView bytes) {
    quint8 sum = 0;
    for (char byte : bytes)
        sum = quint8(sum + quint8(byte));
    return char(sum);
}

QByteArray ControllerFrameCodec::frame(quint16 sequence, quint8 code, QByteArrayView data) {
    QByteArray frame(HeaderLength, '\0');
    frame[0] = Lead;
    frame[1] = Kind;
    // The length counts the whole frame: 95 data bytes give 106.
    writeNumber(frame, LengthOffset, 4, quint32(MinimumLength + data.size()));
    writeNumber(frame, SequenceOffset, 2, sequence);
    frame[CodeOffset] = char(code);
    frame.append(data);
    // Taken before the trailer is added, so the sum covers header and data alone.
    frame.append(checksum(frame));
    frame.append(Trailer);
    return frame;
}

// The range must lie within bytes, and size is at most 4, as further bytes would push the first
// ones out.
quint32 ControllerFrameCodec::readNumber(QByteArrayView bytes, qsizetype offset, qsizetype size) {
    quint32 value = 0;
    for (qsizetype i = 0; i < size; ++i)
        value = value << 8 | quint8(bytes.at(offset + i));
    return value;
}

void ControllerFrameCodec::writeNumber(QByteArray& bytes, qsizetype offset, qsizetype size,
                                       quint32 value) {
    // Fills from the last byte back: 0x0102 in 4 bytes becomes 00 00 01 02.
    for (qsizetype i = size - 1; i >= 0; --i, value >>= 8)
        bytes[offset + i] = char(value & 0xFF);
}

} // namespace devices
