#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// The card terminal's frame, the same both ways: STX, a 400-byte ASCII message, ETX and a check
// byte (XOR of the message and the ETX). Plain code over bytes; the port lives elsewhere.
class TerminalFrame {
public:
    static constexpr char STX = 0x02;
    static constexpr char ETX = 0x03;
    static constexpr char ACK = 0x06;
    static constexpr qsizetype MessageLength = 400;
    // The response code sits at bytes 77-80 of a received frame, counting its STX.
    static constexpr qsizetype ResponseCodeOffset = 77;
    static constexpr qsizetype ResponseCodeLength = 4;
    // The response code of an approved sale.
    static constexpr char ApprovedCode[] = "0000";

    // The card kind of a sale request: credit card or SmartPay.
    enum class CardKind : char { CreditCard = 'N', SmartPay = 'S' };

    static char FrameCheckByte(QByteArrayView message);
    static QByteArray frame(QByteArrayView message);

    // The amount text is filled with "0" on the left to 12 characters; a longer text goes as it
    // is and pushes the time stamp along. The message never exceeds its 400 bytes.
    static QByteArray saleMessage(CardKind kind, const QString& amountText,
                                  const QDateTime& sentAt);
    static QByteArray restartMessage();

    // The terminal's "waiting for the customer", and the counter's acknowledgement of a reply.
    static QByteArray ackPair();
    static bool isAckPair(QByteArrayView piece);

    // Where the reply frame starts in a piece received in one go: at 0 when the piece starts
    // with STX, after the ACK pair when the pair and the frame came together; -1 otherwise.
    static qsizetype replyStart(QByteArrayView piece);
    // The four code bytes of a reply starting with STX; shorter, or empty, when the reply is.
    static QByteArray responseCode(QByteArrayView reply);
};
