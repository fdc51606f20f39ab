#include "payment/TerminalLink.h"

#include "payment/TerminalFrame.h"
#include "platform/serial/SerialPortNames.h"
#include "platform/sys/Clock.h"
#include "platform/sys/NameValueList.h"
#include "platform/sys/ProgramSettings.h"
#include "service/ShowNotice.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>

TerminalLink::TerminalLink(Screen screen, const ProgramSettings& settings, Dialogs& dialogs,
                           const Clock& clock)
    : m_edit2(screen.Edit2)
    , m_memo1(screen.Memo1)
    , gb_Check(screen.gb_Check)
    , gt_State(screen.gt_State)
    , m_window(screen.window)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_clock(clock) {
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
                  SerialPortNames::devicePath(m_settings.values(), number),
                  SerialLineSettings{}); // the terminal: 9600 8N1, no flow control, DTR and RTS off
    log(QStringLiteral("刷卡連線到COM") + number);
}

void TerminalLink::BitBtn3Click(const CardSale& sale) {
    const QByteArray message =
        TerminalFrame::saleMessage(sale.kind, sale.amountText(), m_clock.now());
    log(QStringLiteral("送出：") + QString::fromLatin1(message));
    gs_ComStr.clear();
    send(message);
    gb_Check = true;
    gt_Click = sale;
}

void TerminalLink::BitBtn1Click() {
    const QByteArray message = TerminalFrame::restartMessage();
    log(QStringLiteral("送出：") + QString::fromLatin1(message));
    gs_ComStr.clear();
    send(message);
    abandonSale();
    m_restartWaiting = true;
}

void TerminalLink::abandonSale() {
    gb_Check = false;
    if (gt_Click) {
        gt_Click->abandoned = true;
        m_abandonedSales.append(*std::exchange(gt_Click, std::nullopt));
    }
}

// Only a port that is not open refuses the bytes, so a refusal means nothing went out.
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

    // Each reply ends the request it answers, so a repeated reply can never take the payment
    // twice.
    const std::optional<CardSale> sale = answeredSale();
    if (sale && code == QLatin1String(TerminalFrame::ApprovedCode))
        emit CardApproved(*sale);
    else
        ShowNotice(m_dialogs, text, m_window.windowTitle());
}

std::optional<CardSale> TerminalLink::answeredSale() {
    if (gb_Check) {
        gb_Check = false;
        return std::exchange(gt_Click, std::nullopt);
    }
    if (std::exchange(m_restartWaiting, false))
        return std::nullopt;
    if (!m_abandonedSales.isEmpty())
        return m_abandonedSales.takeFirst();
    return std::nullopt;
}

void TerminalLink::close() {
    Timer3.stop();
    ComPort2.close();
}

void TerminalLink::log(const QString& line) {
    m_memo1.appendPlainText(line);
}
