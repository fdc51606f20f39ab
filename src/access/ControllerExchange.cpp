/*
 * Runs the steps of one exchange strictly in order, so a throw at one of them skips the rest.
 */
#include "access/ControllerExchange.h"

#include "access/ControllerAddress.h"
#include "access/ControllerFrame.h"
#include "platform/sys/HexDump.h"

ControllerExchange::ControllerExchange(std::chrono::milliseconds replyDeadline)
    : m_replyDeadline(replyDeadline) {}

ControllerReply ControllerExchange::run(const QString& hostText, const QString& portText,
                                        const ControllerCommand& command, int& gi_TID,
                                        const Log& log) {
    // Closing first keeps bytes left over from an earlier exchange from being taken for this
    // reply.
    m_connection.close();
    const ControllerAddress address = ControllerAddress::fromBoxes(hostText, portText);
    m_connection.open(address.host, address.port, ConnectLimit);

    // gi_TID stays within the field's 1 to 65535 (see nextSequence).
    const QByteArray frame = ControllerFrame::frame(quint16(gi_TID), command);
    // Counted on before the write, so a lost reply still uses up its number; a bad address or
    // failed connect does not.
    gi_TID = ControllerFrame::nextSequence(gi_TID);
    if (!command.note.isEmpty())
        log(command.note);
    log(QStringLiteral("送出資料：") + ControllerFrame::logText(frame));
    m_connection.write(frame, m_replyDeadline);

    const QByteArray reply =
        m_connection.readExactly(ControllerReply::lengthFor(command.code), m_replyDeadline);
    // Logged before parsing, so a reply that read() rejects still shows in the log.
    log(QStringLiteral("收回資料：") + HexDump(reply));
    return ControllerReply::read(command.code, reply);
}
