/*
 * Builds a command for each request, runs it as one exchange with the door controller and logs the
 * outcome. Both kinds of request end in exchange(), which reads the address and port boxes anew on
 * each call, so an edit there counts from the next request on.
 */
#include "access/ControllerLink.h"

#include "access/ControllerFrame.h"
#include "access/ControllerUser.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <exception>

ControllerLink::ControllerLink(Screen screen, std::chrono::milliseconds replyDeadline)
    : m_edit8(screen.Edit8)
    , m_edit9(screen.Edit9)
    , m_memo3(screen.Memo3)
    , gi_TID(screen.gi_TID)
    , m_exchange(replyDeadline) {}

void ControllerLink::Button6Click() {
    exchange(ControllerFrame::countUsers());
}

QString ControllerLink::WriteUser(const ControllerUser& user) {
    return exchange(ControllerFrame::writeUser(user));
}

QString ControllerLink::SendCardUser(const QString& userName, const QString& userPwd, int voiceKind,
                                     qint64 cardNo, qint64 userId) {
    // The frame is built inside the try too, so a password or number that
    // ControllerFrame::writeUser refuses comes back as text, just like a failed exchange.
    try {
        return WriteUser({userName, userPwd, voiceKind, cardNo, userId});
    } catch (const std::exception& error) {
        return QStringLiteral("出現錯誤：") + QString::fromUtf8(error.what());
    }
}

QString ControllerLink::exchange(const ControllerCommand& command) {
    const ControllerReply reply = m_exchange.run(m_edit8.text(), m_edit9.text(), command, gi_TID,
                                                 [this](const QString& line) { log(line); });
    const QString result = reply.resultText();
    // Reached only when run() returns; an exception passes by it.
    log(result);
    return result;
}

void ControllerLink::log(const QString& line) {
    m_memo3.appendPlainText(line);
}
