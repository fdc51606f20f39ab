/*
 * Proves that the controller's bytes form a whole reply frame and turns them into a result code, a
 * user count and the clerk's text. read() gets the expected length from the command and lets
 * checkFrame() test the frame before it takes out a field. A failed check ends in refuse(), which
 * throws, so no reply object exists for a bad frame.
 */
#include "access/ControllerReply.h"

#include "access/ControllerFrame.h"
#include "platform/sys/HexDump.h"

#include <stdexcept>

namespace {

[[noreturn]] void refuse(const QString& why) {
    throw std::runtime_error((QStringLiteral("感應主機的回覆無法辨識：") + why).toStdString());
}

QString dumped(QByteArrayView bytes) {
    return HexDump(bytes).trimmed();
}

// The reply has the request's frame form; a check that fails names the bytes it found.
void checkFrame(QByteArrayView bytes, qsizetype expectedLength) {
    // The length has to be tested first, because the later checks and read() take bytes at fixed
    // offsets without testing bounds again.
    if (bytes.size() != expectedLength)
        refuse(QStringLiteral("%1 位元組，應為 %2 位元組").arg(bytes.size()).arg(expectedLength));
    const QByteArrayView lead(ControllerFrame::Lead, sizeof ControllerFrame::Lead);
    if (bytes.first(lead.size()) != lead)
        refuse(QStringLiteral("開頭為 %1，應為 %2")
                   .arg(dumped(bytes.first(lead.size())), dumped(lead)));
    const quint32 lengthField = ControllerFrame::readNumber(bytes, ControllerFrame::LengthOffset,
                                                            ControllerFrame::LengthBytes);
    if (lengthField != quint32(expectedLength))
        refuse(QStringLiteral("長度欄位為 %1，應為 %2").arg(lengthField).arg(expectedLength));
    // In a 22-byte reply the checksum is byte 20, summed over bytes 0 to 19, and the trailer is
    // byte 21.
    const qsizetype checksumOffset = bytes.size() - ControllerFrame::TailLength;
    // The cast to char gives both sides of the comparison the same type: where char is signed, a
    // stored 9C reads as -100 and would never equal 156.
    const char checksum = char(ControllerFrame::checksum(bytes.first(checksumOffset)));
    if (bytes.at(checksumOffset) != checksum)
        refuse(QStringLiteral("檢查碼為 %1，應為 %2")
                   .arg(dumped(bytes.sliced(checksumOffset, 1)),
                        dumped(QByteArrayView(&checksum, 1))));
    if (bytes.back() != ControllerFrame::Trailer)
        refuse(
            QStringLiteral("結尾為 %1，應為 %2")
                .arg(dumped(bytes.last(1)), dumped(QByteArrayView(&ControllerFrame::Trailer, 1))));
}

} // namespace

ControllerReply::ControllerReply(quint8 command, quint8 resultCode, int userCount)
    : m_command(command)
    , m_resultCode(resultCode)
    , m_userCount(userCount) {}

qsizetype ControllerReply::lengthFor(quint8 command) {
    // Every command but the count gets the write length, so a command with another reply length
    // needs its own case here.
    return command == ControllerFrame::CountUsersCommand ? CountUsersLength : WriteUserLength;
}

ControllerReply ControllerReply::read(quint8 command, QByteArrayView bytes) {
    checkFrame(bytes, lengthFor(command));
    int userCount = 0;
    // The four bytes are added, each on its own, not read as one number.
    if (command == ControllerFrame::CountUsersCommand) {
        // Bytes 00 00 01 02 give 3, not 258. The quint8 cast keeps a byte above 127 from counting
        // as negative.
        for (char byte : bytes.sliced(CountOffset, CountBytes))
            userCount += quint8(byte);
    }
    return {command, quint8(bytes.at(ResultOffset)), userCount};
}

QString ControllerReply::resultText() const {
    // The code is tested before the command, so a refused count shows its code and not a number.
    if (m_resultCode != 0)
        return QStringLiteral("錯誤代碼：") + QString::number(m_resultCode);
    if (m_command == ControllerFrame::CountUsersCommand)
        return QStringLiteral("註冊數量：") + QString::number(m_userCount);
    return UserWritten;
}
