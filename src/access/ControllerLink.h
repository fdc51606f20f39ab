#pragma once

#include "access/ControllerExchange.h"

#include <QString>
#include <chrono>

class QLineEdit;
class QPlainTextEdit;
struct ControllerCommand;
struct ControllerUser;

// The counter's link to the door controller: the user count of the test tab and the writing of
// one card user, each one exchange with the controller whose address is in the tab's boxes at
// that moment. Every exchange is logged on the tab.
class ControllerLink {
public:
    // What the link reads and writes on the window.
    struct Screen {
        const QLineEdit& Edit8; // the controller's IP address
        const QLineEdit& Edit9; // its TCP port
        QPlainTextEdit& Memo3;  // the exchange log
        int& gi_TID;            // the frame sequence number
    };

    explicit ControllerLink(
        Screen screen, std::chrono::milliseconds replyDeadline = ControllerExchange::ReplyDeadline);

    // Asks for the number of registered users; "註冊數量：" with the count, or the refusal's
    // code, ends the log. Throws std::runtime_error with its own text when the exchange fails.
    void Button6Click();
    // Writes one user into the controller and returns "設碼成功！" or "錯誤代碼：" with the
    // controller's code. Throws std::runtime_error with its own text when the exchange fails.
    QString WriteUser(const ControllerUser& user);
    // Writes one user into the controller. Returns "設碼成功！", "錯誤代碼：" with the
    // controller's code, or "出現錯誤：" with the failure's text, which stays out of the log.
    // Never throws.
    QString SendCardUser(const QString& userName, const QString& userPwd, int voiceKind,
                         qint64 cardNo, qint64 userId);

private:
    QString exchange(const ControllerCommand& command);
    void log(const QString& line);

    const QLineEdit& m_edit8;
    const QLineEdit& m_edit9;
    QPlainTextEdit& m_memo3;
    int& gi_TID;
    ControllerExchange m_exchange;
};
