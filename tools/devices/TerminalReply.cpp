/*
 * Builds the fixed-length reply messages. blankMessage() fills the message with spaces and sets
 * the header, time and code; saleMessage() then writes the sale's fields over it.
 */
#include "TerminalReply.h"

#include "TerminalFrameCodec.h"

namespace devices {

namespace {

QByteArray blankMessage(QByteArrayView header, const QDateTime& now, QByteArrayView code) {
    QByteArray message(TerminalFrameCodec::MessageLength, ' ');
    message.replace(0, header.size(), header.toByteArray());
    message.replace(52, 12, now.toString(QStringLiteral("yyMMddHHmmss")).toLatin1());
    // The code is padded with spaces or cut to the field's length, so the fields after it do not
    // move.
    message.replace(TerminalReply::CodeOffset, TerminalReply::CodeLength,
                    code.toByteArray().leftJustified(TerminalReply::CodeLength, ' ', true));
    return message;
}

} // namespace

QByteArray TerminalReply::saleMessage(const TerminalRequest& request, QByteArrayView code,
                                      int approvalNumber, const QDateTime& now) {
    QByteArray message = blankMessage("O      S01", now, code);
    message[10] = request.cardKind;
    message.replace(11, 2, "03");
    // "1500" becomes "000000001500"; longer text keeps its last 12 characters.
    message.replace(40, 12, request.amountText.right(12).rightJustified(12, '0'));
    // Other codes leave these six bytes blank. The remainder keeps the number within six digits.
    if (code == Approved)
        message.replace(64, 6, QByteArray::number(approvalNumber % 1000000).rightJustified(6, '0'));
    return message;
}

QByteArray TerminalReply::restartMessage(QByteArrayView code, const QDateTime& now) {
    return blankMessage("O       99", now, code);
}

} // namespace devices
