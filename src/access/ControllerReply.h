#pragma once

#include <QByteArrayView>
#include <QString>

// The door controller's reply: a fixed number of bytes per command, in the request's frame
// form, with the result code at byte 8 (0 is success) and, answering a count, the number of
// users as the sum of bytes 20 to 23. No other byte carries meaning for the counter.
class ControllerReply {
public:
    static constexpr qsizetype WriteUserLength = 22;
    static constexpr qsizetype CountUsersLength = 30;
    static constexpr qsizetype ResultOffset = 8;
    static constexpr qsizetype CountOffset = 20;
    static constexpr qsizetype CountBytes = 4;

    // The result text of a user the controller took.
    static inline const QString UserWritten = QStringLiteral("設碼成功！");

    static qsizetype lengthFor(quint8 command);
    // Reads the reply to command. Throws std::runtime_error when the bytes are not a reply frame
    // of the command's length (lead 07 03, length field, checksum, trailer 04): a line that
    // delivers garbage must not pass for a result.
    static ControllerReply read(quint8 command, QByteArrayView bytes);

    quint8 resultCode() const { return m_resultCode; }
    int userCount() const { return m_userCount; }
    // "設碼成功！" or "註冊數量：" and the count when the controller did the command;
    // "錯誤代碼：" and the code in decimal when it refused.
    QString resultText() const;

private:
    ControllerReply(quint8 command, quint8 resultCode, int userCount);

    quint8 m_command;
    quint8 m_resultCode;
    int m_userCount;
};
