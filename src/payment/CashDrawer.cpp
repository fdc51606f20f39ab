#include "payment/CashDrawer.h"

#include "platform/serial/SerialPortNames.h"
#include "platform/sys/ProgramSettings.h"

#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>

namespace {

// The drawer interface runs at 9600 8N1 and holds output back until it raises CTS, with DTR
// and RTS held on; it sends nothing back, so 4096 bytes of input are more than enough. The port
// layer offers no more than this: output cannot also wait for DSR, and XON/XOFF cannot be
// switched on for input alone beside hardware flow control.
SerialLineSettings drawerLine() {
    SerialLineSettings line;
    line.flowControl = QSerialPort::HardwareControl;
    line.dataTerminalReady = true;
    line.requestToSend = true;
    line.readBufferSize = 4096;
    return line;
}

} // namespace

const QByteArray CashDrawer::DrawerOpenCommand = QByteArray("\x1B\x70\x00\x3C\xFF", 5);

CashDrawer::CashDrawer(QLineEdit& Edit6, QPlainTextEdit& Memo1, const ProgramSettings& settings)
    : m_edit6(Edit6)
    , m_memo1(Memo1)
    , m_settings(settings) {
    QObject::connect(&Comm2, &SerialLink::closedOnError, &Comm2, [this](const QString& reason) {
        log(QStringLiteral("錢櫃連線中斷：") + reason);
    });
}

void CashDrawer::Button2Click() {
    const QString number = m_edit6.text();
    Comm2.open(SerialPortNames::portName(number),
               SerialPortNames::devicePath(m_settings.values(), number), drawerLine());
    log(QStringLiteral("錢櫃連線到COM") + number);
}

void CashDrawer::BitBtn8Click() {
    OpenDrawer(DrawerKick::byButton(DrawerKick::Cause::SettingsButton));
}

void CashDrawer::BitBtn16Click() {
    OpenDrawer(DrawerKick::byButton(DrawerKick::Cause::DrawerButton));
}

void CashDrawer::OpenDrawer(const DrawerKick& kick) {
    if (!Comm2.isOpen())
        return logKick(kick, false, QStringLiteral("錢櫃未連線：未送出開櫃指令"));
    if (!Comm2.write(DrawerOpenCommand))
        return logKick(kick, false, QStringLiteral("錢櫃送出失敗：") + Comm2.errorString());
    logKick(kick, true, QStringLiteral("送出：打開錢櫃！"));
}

void CashDrawer::logKick(const DrawerKick& kick, bool sent, const QString& line) {
    log(line);
    if (!m_kickLog)
        return;
    try {
        m_kickLog(kick, sent, line);
    } catch (const std::exception& error) {
        log(QStringLiteral("開櫃紀錄失敗：") + QString::fromUtf8(error.what()));
    }
}

void CashDrawer::log(const QString& line) {
    m_memo1.appendPlainText(line);
}
