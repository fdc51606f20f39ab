/*
 * Checks the data part of a write-user frame and turns it into a CardUser. The checks run from the
 * size through the fixed bytes and the text fields to the voice kind; the first that fails sets
 * *fault and ends the reading. The user is filled in only after all of them have passed.
 */
#include "CardUser.h"

#include "ControllerFrameCodec.h"

#include <QByteArray>

namespace devices {

namespace {

// Offsets below are the frame's; the data starts after the 9-byte header.
constexpr qsizetype DataStart = ControllerFrameCodec::HeaderLength;
// 106 - 11 = 95 bytes.
constexpr qsizetype DataLength =
    ControllerFrameCodec::WriteUserLength - ControllerFrameCodec::MinimumLength;
constexpr qsizetype NameOffset = 32;
constexpr qsizetype NameLength = 31;
constexpr qsizetype VoiceOffset = 79;
constexpr qsizetype PasswordOffset = 81;
constexpr qsizetype PasswordLength = 8;

struct FixedBytes {
    qsizetype offset;
    qsizetype size;
    char value;
};

// The gaps between these runs are the fields that are read: 9-12 user id, 18-21 card number, 32-62
// name, 79 voice kind, 81-88 password. A run changed here must not overlap them.
constexpr FixedBytes Fixed[] = {
    {13, 1, 1}, {14, 4, 0}, {22, 10, 0}, {63, 11, 0}, {74, 1, 1}, {75, 1, 0},
    {76, 1, 1}, {77, 1, 0}, {78, 1, 0},  {80, 1, 1},  {89, 1, 0}, {90, 14, 0},
};

// A text field: the bytes up to the first zero, with zeros alone after it.
std::optional<QByteArray> textField(QByteArrayView field) {
    // A field filled to its last byte has no zero and is taken whole.
    qsizetype end = field.indexOf('\0');
    if (end < 0)
        end = field.size();
    for (qsizetype i = end; i < field.size(); ++i) {
        if (field.at(i) != '\0')
            return std::nullopt;
    }
    return field.first(end).toByteArray();
}

} // namespace

std::optional<CardUser> CardUser::fromWriteData(QByteArrayView data, QString* fault) {
    // Must come first: sliced below needs ranges that lie within the data.
    if (data.size() != DataLength) {
        *fault = QStringLiteral("%1 data bytes instead of %2").arg(data.size()).arg(DataLength);
        return std::nullopt;
    }
    // Turns a frame offset into one of the data: the name at 32 with 31 bytes is data bytes 23 to
    // 53.
    const auto at = [&](qsizetype frameOffset, qsizetype size) {
        return data.sliced(frameOffset - DataStart, size);
    };
    for (const FixedBytes& fixed : Fixed) {
        for (char byte : at(fixed.offset, fixed.size)) {
            if (byte != fixed.value) {
                *fault = QStringLiteral("bytes %1-%2 must each be %3")
                             .arg(fixed.offset)
                             .arg(fixed.offset + fixed.size - 1)
                             .arg(int(fixed.value));
                return std::nullopt;
            }
        }
    }
    const std::optional<QByteArray> name = textField(at(NameOffset, NameLength));
    const std::optional<QByteArray> password = textField(at(PasswordOffset, PasswordLength));
    if (!name || !password) {
        *fault = QStringLiteral("a name or password field has bytes after its zero filling");
        return std::nullopt;
    }
    const quint8 voiceKind = quint8(at(VoiceOffset, 1).front());
    if (voiceKind > 3) {
        *fault = QStringLiteral("voice kind %1 is not 0 to 3").arg(voiceKind);
        return std::nullopt;
    }
    CardUser user;
    // The offsets are the frame's again, so the id starts at data byte 0 and the card number at 9.
    user.userId = ControllerFrameCodec::readNumber(data, 9 - DataStart, 4);
    user.cardNumber = ControllerFrameCodec::readNumber(data, 18 - DataStart, 4);
    user.name = QString::fromUtf8(*name);
    user.voiceKind = voiceKind;
    user.password = QString::fromUtf8(*password);
    return user;
}

} // namespace devices
