/*
 * Builds the frames sent to the card terminal and picks apart the pieces received from it. A
 * message is laid out and padded first, then frame() wraps it. On the way back, replyStart() finds
 * the STX from which responseCode() counts its offset.
 */
#include "payment/TerminalFrame.h"

#include <algorithm>

namespace {

QByteArray paddedMessage(QByteArray message) {
    if (message.size() > TerminalFrame::MessageLength)
        message.truncate(TerminalFrame::MessageLength);
    return message.leftJustified(TerminalFrame::MessageLength, ' ');
}

} // namespace

char TerminalFrame::FrameCheckByte(QByteArrayView message) {
    // Starting from ETX brings it into the XOR while STX stays out: the message "A" (0x41) gives
    // 0x41 ^ 0x03 = 0x42.
    char check = ETX;
    for (const char byte : message)
        check = char(check ^ byte);
    return check;
}

QByteArray TerminalFrame::frame(QByteArrayView message) {
    QByteArray bytes;
    bytes.reserve(message.size() + 3);
    bytes.append(STX).append(message).append(ETX).append(FrameCheckByte(message));
    return bytes;
}

QByteArray TerminalFrame::saleMessage(CardKind kind, const QString& amountText,
                                      const QDateTime& sentAt) {
    QByteArray message("I      S01");
    message.append(char(kind));
    message.append("03");
    message.append(QByteArray(27, ' '));
    // An amount of "1500" goes out as "000000001500".
    message.append(amountText.toLatin1().rightJustified(12, '0'));
    message.append(sentAt.toString(QStringLiteral("yyMMddHHmmss")).toLatin1());
    return paddedMessage(std::move(message));
}

QByteArray TerminalFrame::restartMessage() {
    return paddedMessage("I       99");
}

QByteArray TerminalFrame::ackPair() {
    return QByteArray(2, ACK);
}

bool TerminalFrame::isAckPair(QByteArrayView piece) {
    return piece == QByteArrayView(ackPair());
}

qsizetype TerminalFrame::replyStart(QByteArrayView piece) {
    if (piece.startsWith(STX))
        return 0;
    const QByteArray pair = ackPair();
    // The pair alone gives -1, since nothing is left after it to start with STX.
    if (piece.startsWith(pair) && piece.sliced(pair.size()).startsWith(STX))
        return pair.size();
    return -1;
}

QByteArray TerminalFrame::responseCode(QByteArrayView reply) {
    // sliced() and first() need a range inside the reply: 79 bytes yield the two at 77 and 78, 77
    // bytes yield none.
    if (reply.size() <= ResponseCodeOffset)
        return {};
    return reply.sliced(ResponseCodeOffset)
        .first(std::min(ResponseCodeLength, reply.size() - ResponseCodeOffset))
        .toByteArray();
}
