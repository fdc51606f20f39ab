#pragma once

#include "payment/CardSale.h"
#include "platform/serial/SerialLink.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>
#include <optional>

class Clock;
class Dialogs;
class NameValueList;
class ProgramSettings;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The card terminal on its serial port: sale and restart requests, the terminal's replies, and
// the hand-over of an approved sale to the payment posting. Replies are read once the line has
// been quiet for a second; every frame in either direction goes to the device log.
//
// A reply names no request, so the link keeps what it asked: the waiting sale answers first,
// then a restart, then sales the clerk stopped waiting for, oldest first. An approval of any
// sale is handed over with that sale, so a charge never passes unseen.
class TerminalLink : public QObject {
    Q_OBJECT

public:
    static constexpr int QuietMs = 1000;

    // What the link reads and writes on the window.
    struct Screen {
        const QLineEdit& Edit2;        // the port number
        QPlainTextEdit& Memo1;         // the device log
        bool& gb_Check;                // a sale waits for its reply
        const NameValueList& gt_State; // response texts by code
        const QWidget& window;         // its caption titles the notices
    };

    // settings: where the port numbers live.
    TerminalLink(Screen screen, const ProgramSettings& settings, Dialogs& dialogs,
                 const Clock& clock);

    // (Re)connects the port numbered in Edit2. Throws std::runtime_error when it cannot be
    // opened; the port then stays closed.
    void Button1Click();
    // Sends the sale, which then waits for its reply. One sale at a time: the caller asks
    // saleWaiting() first. Throws std::runtime_error when the port is not open; nothing went out
    // then, so no sale waits.
    void BitBtn3Click(const CardSale& sale);
    // Restarts the terminal. A waiting sale ends unanswered: the restart's own reply is never
    // taken for its approval. Throws like BitBtn3Click.
    void BitBtn1Click();
    bool saleWaiting() const { return gb_Check; }
    // The clerk stops waiting for the sale's reply; should the terminal approve it after all, it
    // is handed over marked abandoned.
    void abandonSale();
    void ComPort2RxChar(const QByteArray& bytes);
    void Timer3Timer();
    void close();

    bool isConnected() const { return ComPort2.isOpen(); }
    const SerialLineSettings& portLine() const { return ComPort2.line(); }

    QTimer Timer3; // quiet time that ends a reply

signals:
    // The terminal approved the sale: the posting takes over from here. Emitted once per
    // approval.
    void CardApproved(const CardSale& sale);

private:
    void send(const QByteArray& message);
    void handleReply(const QByteArray& reply);
    // The request the reply answers, when it was a sale.
    std::optional<CardSale> answeredSale();
    void log(const QString& line);

    const QLineEdit& m_edit2;
    QPlainTextEdit& m_memo1;
    bool& gb_Check;
    const NameValueList& gt_State;
    const QWidget& m_window;
    const ProgramSettings& m_settings;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    SerialLink ComPort2;
    std::optional<CardSale> gt_Click; // the waiting sale, with the card button that sent it
    QList<CardSale> m_abandonedSales; // unanswered sales the clerk stopped waiting for
    bool m_restartWaiting = false;
    QByteArray gs_ComStr; // bytes received since the line was last quiet
};
