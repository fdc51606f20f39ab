#include "payment/TerminalLink.h"

#include "payment/TerminalFrame.h"
#include "platform/serial/SerialPortNames.h"
#include "platform/sys/Clock.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/NameValueList.h"
#include "service/SessionInfo.h"
#include "service/common.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>

TerminalLink::TerminalLink(const QLineEdit& Edit2, const QLineEdit& Edit3, QPlainTextEdit& Memo1,
                           const QAbstractButton& BitBtn4, bool& gb_Check,
                           const NameValueList& gt_State, const SessionInfo& session,
                           Dialogs& dialogs, const Clock& clock, const QWidget& window)
    : m_edit2(Edit2)
    , m_edit3(Edit3)
    , m_memo1(Memo1)
    , m_bitBtn4(BitBtn4)
    , gb_Check(gb_Check)
    , gt_State(gt_State)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_window(window) {
    Timer3.setObjectName(QStringLiteral("Timer3"));
    Timer3.setSingleShot(true);
    Timer3.setInterval(QuietMs);
    connect(&Timer3, &QTimer::timeout, this, &TerminalLink::Timer3Timer);
    connect(&ComPort2, &SerialLink::bytesArrived, this, &TerminalLink::ComPort2RxChar);
    connect(&ComPort2, &SerialLink::closedOnError, this,
            [this](const QString& reason) { log(QStringLiteral("刷卡連線中斷：") + reason); });
}

void TerminalLink::Button1Click() {
    gs_ComStr.clear();
    const QString number = m_edit2.text();
    ComPort2.open(SerialPortNames::portName(number),
                  SerialPortNames::devicePath(IniFile(m_session.AutoIniPath), number),
                  SerialLineSettings{}); // the terminal: 9600 8N1, no flow control, DTR and RTS off
    log(QStringLiteral("刷卡連線到COM") + number);
}

void TerminalLink::BitBtn3Click(QAbstractButton* sender) {
    const auto kind = sender == &m_bitBtn4 ? TerminalFrame::CardKind::SmartPay
                                           : TerminalFrame::CardKind::CreditCard;
    const QByteArray message = TerminalFrame::saleMessage(kind, m_edit3.text(), m_clock.now());
    log(QStringLiteral("送出：") + QString::fromLatin1(message));
    gb_Check = true;
    gt_Click = sender;
    gs_ComStr.clear();
    send(message);
}

void TerminalLink::BitBtn1Click() {
    const QByteArray message = TerminalFrame::restartMessage();
    log(QStringLiteral("送出：") + QString::fromLatin1(message));
    gs_ComStr.clear();
    send(message);
}

void TerminalLink::send(const QByteArray& message) {
    if (!ComPort2.write(TerminalFrame::frame(message)))
        throw std::runtime_error(
            QStringLiteral("Serial port COM%1 is not open").arg(m_edit2.text()).toStdString());
}

void TerminalLink::ComPort2RxChar(const QByteArray& bytes) {
    Timer3.stop();
    gs_ComStr += bytes;
    Timer3.start();
}

void TerminalLink::Timer3Timer() {
    Timer3.stop();
    // Taken and cleared before anything is shown: a notice or the posting's confirmation runs
    // the event loop, and bytes arriving meanwhile start a piece of their own.
    const QByteArray piece = std::exchange(gs_ComStr, {});
    if (TerminalFrame::isAckPair(piece)) {
        log(QStringLiteral("等待處理中..."));
    } else if (const qsizetype start = TerminalFrame::replyStart(piece); start >= 0) {
        // The ACK pair and the reply may come within one quiet time: the pair still tells the
        // clerk the terminal was waiting, and the reply is read from its STX on.
        if (start > 0)
            log(QStringLiteral("等待處理中..."));
        handleReply(piece.sliced(start));
    }
    m_memo1.viewport()->update();
}

void TerminalLink::handleReply(const QByteArray& reply) {
    const QString code = QString::fromLatin1(TerminalFrame::responseCode(reply));
    const QString text = gt_State.value(code);
    log(QStringLiteral("通訊回應：") + text);
    log(QStringLiteral("收到：") + QString::fromLatin1(reply.sliced(1)));
    if (!ComPort2.write(TerminalFrame::ackPair()))
        log(QStringLiteral("刷卡機未連線：未送出回覆確認"));
    gs_ComStr.clear();

    // The first reply ends the sale, so a repeated reply can never take the payment twice.
    if (gb_Check) {
        gb_Check = false;
        if (code == QLatin1String("0000"))
            emit CardApproved(std::exchange(gt_Click, nullptr));
        else
            ShowNotice(m_dialogs, text, m_window.windowTitle());
    } else {
        ShowNotice(m_dialogs, text, m_window.windowTitle());
    }
}

void TerminalLink::close() {
    Timer3.stop();
    ComPort2.close();
}

void TerminalLink::log(const QString& line) {
    m_memo1.appendPlainText(line);
}
