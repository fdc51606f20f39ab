/*
 * Builds the controller's request frames, with the number and checksum helpers they need. A
 * command is first made as a code and data without a header; frame() later adds the lead, length,
 * sequence number, checksum and trailer. Numbers are written and read high byte first. A user
 * number or password that does not fit throws, while a long name is cut and noted in the command.
 */
#include "access/ControllerFrame.h"

#include "access/ControllerUser.h"
#include "platform/sys/HexDump.h"

#include <stdexcept>

namespace {

// Fills the field from its last byte back to its first, so 258 in 4 bytes becomes 00 00 01 02.
void putNumber(QByteArray& bytes, qsizetype offset, qsizetype size, quint32 value) {
    for (qsizetype i = size - 1; i >= 0; --i, value >>= 8)
        bytes[offset + i] = char(value & 0xFF);
}

// The UTF-8 bytes of a text that fit in width, cut before a character that would not fit
// whole: a cut never lands between the bytes of one character.
QByteArray wholeCharactersWithin(const QByteArray& utf8, qsizetype width) {
    if (utf8.size() <= width)
        return utf8;
    // The byte at end is the first one left out, and it exists because the text is longer than
    // width. While it is a continuation byte the cut moves back: two 3-byte characters cut at 4
    // keep 3 bytes.
    qsizetype end = width;
    while (end > 0 && (quint8(utf8.at(end)) & 0xC0) == 0x80)
        --end;
    return utf8.first(end);
}

quint32 fourByteNumber(qint64 value, const QString& name) {
    // Checked while still 64 bits wide, since a negative value would become a large positive one
    // in quint32.
    if (value < 0 || value > ControllerFrame::LargestNumber)
        throw std::runtime_error(
            ControllerFrame::outOfRangeText(name, QString::number(value)).toStdString());
    return quint32(value);
}

} // namespace

QString ControllerFrame::outOfRangeText(const QString& name, const QString& number) {
    return QStringLiteral("%1 %2 超出 0 到 %3，未寫入感應主機")
        .arg(name, number)
        .arg(LargestNumber);
}

ControllerCommand ControllerFrame::countUsers() {
    return {CountUsersCommand, {}, {}};
}

ControllerCommand ControllerFrame::writeUser(const ControllerUser& user) {
    const QByteArray password = user.userPwd.toUtf8();
    if (password.size() > PasswordLength)
        throw std::runtime_error(QStringLiteral("密碼超過 %1 個位元組，未寫入感應主機")
                                     .arg(PasswordLength)
                                     .toStdString());
    const quint32 userId = fourByteNumber(user.userId, QStringLiteral("用戶編號"));
    const quint32 cardNo = fourByteNumber(user.cardNo, QStringLiteral("卡號"));
    const QByteArray fullName = user.userName.toUtf8();
    const QByteArray name = wholeCharactersWithin(fullName, NameLength);

    // Offsets below are the frame's; the data starts after the header.
    QByteArray frame(WriteUserFrameLength - TailLength, '\0');
    putNumber(frame, 9, 4, userId);
    frame[13] = 0x01;
    putNumber(frame, 18, 4, cardNo);
    frame.replace(NameOffset, name.size(), name);
    frame[74] = 0x01;
    frame[76] = 0x01;
    frame[79] = char(user.voiceKind & 0xFF);
    frame[80] = 0x01;
    frame.replace(PasswordOffset, password.size(), password);

    // The buffer had room for a header only so that frame offsets could be used; frame() writes
    // the real one, so it is dropped here.
    ControllerCommand command{WriteUserCommand, frame.sliced(HeaderLength), {}};
    if (name.size() < fullName.size())
        command.note = QStringLiteral("姓名「%1」超過 %2 個位元組，感應主機只存入「%3」")
                           .arg(user.userName)
                           .arg(NameLength)
                           .arg(QString::fromUtf8(name));
    return command;
}

QByteArray ControllerFrame::frame(quint16 sequence, const ControllerCommand& command) {
    QByteArray bytes(HeaderLength, '\0');
    bytes.replace(0, sizeof Lead, QByteArrayView(Lead, sizeof Lead));
    putNumber(bytes, LengthOffset, LengthBytes,
              quint32(HeaderLength + command.data.size() + TailLength));
    putNumber(bytes, SequenceOffset, 2, sequence);
    bytes[CommandOffset] = char(command.code);
    bytes.append(command.data);
    // The sum covers every byte so far, so length, sequence and code must be set before it and the
    // trailer added after.
    bytes.append(char(checksum(bytes)));
    bytes.append(Trailer);
    return bytes;
}

quint8 ControllerFrame::checksum(QByteArrayView bytes) {
    quint8 sum = 0;
    // The sum wraps at 256: 0xFF and 0x02 give 0x01.
    for (char byte : bytes)
        sum = quint8(sum + quint8(byte));
    return sum;
}

QString ControllerFrame::logText(QByteArrayView frame) {
    QString text = HexDump(frame);
    const bool carriesPassword = frame.size() >= PasswordOffset + PasswordLength &&
                                 quint8(frame.at(CommandOffset)) == WriteUserCommand;
    // Each byte takes three characters of the dump: two digits and a space.
    if (carriesPassword)
        text.replace(PasswordOffset * 3, PasswordLength * 3,
                     QStringLiteral("** ").repeated(PasswordLength));
    return text;
}

// The caller must keep offset + size within bytes, as sliced() requires; 00 00 01 02 gives 258.
quint32 ControllerFrame::readNumber(QByteArrayView bytes, qsizetype offset, qsizetype size) {
    quint32 value = 0;
    for (char byte : bytes.sliced(offset, size))
        value = value << 8 | quint8(byte);
    return value;
}

int ControllerFrame::nextSequence(int gi_TID) {
    // After LastSequence the count restarts at 1, not 0.
    return gi_TID >= LastSequence ? 1 : gi_TID + 1;
}
