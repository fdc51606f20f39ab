#pragma once

#include "access/ControllerCommand.h"
#include "access/ControllerReply.h"
#include "platform/net/TcpConnection.h"

#include <QString>
#include <chrono>
#include <functional>

// Single request-and-reply exchanges with the door controller over TCP. Each exchange closes
// the connection the one before left open, connects to the address given now, sends one frame
// and reads the reply's fixed number of bytes; the connection then stays open until the next
// exchange. Every wait is bounded, so a controller that is silent, slow or cut off costs the
// clerk a few seconds at most.
class ControllerExchange {
public:
    static constexpr std::chrono::milliseconds ConnectLimit{3000};
    // The controller answers within milliseconds on the office network. A reply that is not
    // complete after three seconds is taken as lost, as from a broken connection; a longer wait
    // would hold up the window once per notice when the controller hangs.
    static constexpr std::chrono::milliseconds ReplyDeadline{3000};

    using Log = std::function<void(const QString& line)>;

    explicit ControllerExchange(std::chrono::milliseconds replyDeadline = ReplyDeadline);

    // Sends the command to the controller at the boxes' host and port, numbered gi_TID, which
    // then counts on. Logs the command's note, "送出資料：" with the frame (the password hidden)
    // and "收回資料：" with the reply. Throws std::runtime_error with the clerk's text when the
    // address is wrong, the connection fails, or the reply is late, short or not a reply frame;
    // the lines logged before the failure stay.
    ControllerReply run(const QString& hostText, const QString& portText,
                        const ControllerCommand& command, int& gi_TID, const Log& log);
    void close() { m_connection.close(); }

private:
    TcpConnection m_connection;
    std::chrono::milliseconds m_replyDeadline;
};
