#pragma once

#include "access/ControllerCommand.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct ControllerUser;

// The door controller's request frame: 07 03, the frame's total length (4 bytes), the sequence
// number (2 bytes), the command, its data, a checksum (the sum of every byte before it, modulo
// 256) and 04. Numbers go most significant byte first. Plain code over bytes; the connection
// lives in ControllerExchange.
class ControllerFrame {
public:
    static constexpr quint8 CountUsersCommand = 0x04;
    static constexpr quint8 WriteUserCommand = 0x07;
    static constexpr char Lead[2] = {0x07, 0x03};
    static constexpr char Trailer = 0x04;
    static constexpr qsizetype LengthOffset = 2;
    static constexpr qsizetype LengthBytes = 4;
    static constexpr qsizetype SequenceOffset = 6;
    static constexpr qsizetype CommandOffset = 8;
    static constexpr qsizetype HeaderLength = 9; // through the command byte
    static constexpr qsizetype TailLength = 2;   // checksum and trailer
    static constexpr qsizetype NameOffset = 32;
    static constexpr qsizetype NameLength = 31;
    static constexpr qsizetype PasswordOffset = 81;
    static constexpr qsizetype PasswordLength = 8;
    static constexpr qsizetype WriteUserFrameLength = 106;
    static constexpr int LastSequence = 0xFFFF;
    static constexpr qint64 LargestNumber = 0xFFFFFFFF; // user ID and card number have 4 bytes

    static ControllerCommand countUsers();
    // The user's record. A name longer than its 31 bytes is shortened to the whole characters
    // that fit, and the command's note tells the clerk. Throws std::runtime_error with the
    // clerk's text when a password longer than 8 bytes, or a card number or user ID outside
    // 0 to 4294967295, would otherwise reach the controller as another value.
    static ControllerCommand writeUser(const ControllerUser& user);
    // Why a user ID or card number, named and written as given, cannot go into a frame.
    static QString outOfRangeText(const QString& name, const QString& number);

    static QByteArray frame(quint16 sequence, const ControllerCommand& command);
    static quint8 checksum(QByteArrayView bytes);
    static quint32 readNumber(QByteArrayView bytes, qsizetype offset, qsizetype size);
    // HexDump of a request frame for the log, with every byte of a user's password shown as
    // "**" in place of its digits.
    static QString logText(QByteArrayView frame);
    // The sequence number of the frame after one numbered gi_TID. The field has two bytes;
    // after 65535 the count starts again at 1, as it does each time the window is shown.
    static int nextSequence(int gi_TID);
};
