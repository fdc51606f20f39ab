#pragma once

#include "platform/serial/SerialLink.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QObject>
#include <QTimer>

class Clock;
class Dialogs;
class NameValueList;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
struct SessionInfo;

// The card terminal on its serial port: sale and restart requests, the terminal's replies, and
// the hand-over of an approved sale to the payment posting. Replies are read once the line has
// been quiet for a second; every frame in either direction goes to the device log.
class TerminalLink : public QObject {
    Q_OBJECT

public:
    static constexpr int QuietMs = 1000;

    // Edit2: the port number; Edit3: the amount due; BitBtn4: the SmartPay button (any other
    // sender sells on credit card); gb_Check: a sale waits for its reply; gt_State: response
    // texts by code; window: its caption titles the notices.
    TerminalLink(const QLineEdit& Edit2, const QLineEdit& Edit3, QPlainTextEdit& Memo1,
                 const QAbstractButton& BitBtn4, bool& gb_Check, const NameValueList& gt_State,
                 const SessionInfo& session, Dialogs& dialogs, const Clock& clock,
                 const QWidget& window);

    // (Re)connects the port numbered in Edit2. Throws std::runtime_error when it cannot be
    // opened; the port then stays closed.
    void Button1Click();
    // Sends a sale of the amount due for the sending card button. Throws std::runtime_error when
    // the port is not open; the sale is then still marked as waiting, as the frame was meant to go.
    void BitBtn3Click(QAbstractButton* sender);
    // Restarts the terminal; a sale waiting for its reply keeps waiting. Throws like BitBtn3Click.
    void BitBtn1Click();
    void ComPort2RxChar(const QByteArray& bytes);
    void Timer3Timer();
    void close();

    bool isConnected() const { return ComPort2.isOpen(); }
    const SerialLineSettings& portLine() const { return ComPort2.line(); }

    QTimer Timer3; // quiet time that ends a reply

signals:
    // The terminal approved the sale that sender started: the posting takes over from here.
    // Emitted once per approval.
    void CardApproved(QAbstractButton* sender);

private:
    void send(const QByteArray& message);
    void handleReply(const QByteArray& reply);
    void log(const QString& line);

    const QLineEdit& m_edit2;
    const QLineEdit& m_edit3;
    QPlainTextEdit& m_memo1;
    const QAbstractButton& m_bitBtn4;
    bool& gb_Check;
    const NameValueList& gt_State;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    const QWidget& m_window;
    SerialLink ComPort2;
    QAbstractButton* gt_Click = nullptr; // the card button of the waiting sale
    QByteArray gs_ComStr;                // bytes received since the line was last quiet
};
