#pragma once

#include "payment/DrawerKick.h"
#include "platform/serial/SerialLink.h"

#include <QByteArray>
#include <functional>

class ProgramSettings;
class QLineEdit;
class QPlainTextEdit;

// The cash drawer on its own serial port. It opens on the drawer-kick command of the receipt
// printer command set; every opening is written to the device log, and to the kick log when one
// is given, whether anything was sent or not.
class CashDrawer {
public:
    // Takes each kick with whether the command went out and the device log's line about it.
    using KickLog = std::function<void(const DrawerKick& kick, bool sent, const QString& line)>;

    // ESC "p", pin 2, 120 ms pulse, 510 ms pause.
    static const QByteArray DrawerOpenCommand;

    // settings: where the port numbers live.
    CashDrawer(QLineEdit& Edit6, QPlainTextEdit& Memo1, const ProgramSettings& settings);

    // (Re)connects the port numbered in Edit6. Throws std::runtime_error when it cannot be
    // opened; the port then stays closed.
    void Button2Click();
    void BitBtn8Click();
    void BitBtn16Click();

    // Opens the drawer for the kick's cause. Never fails the payment: without a connected drawer
    // it only says so in the log. The command is queued; a drawer that holds the line back does
    // not hold up the counter.
    void OpenDrawer(const DrawerKick& kick);
    // A kick log that fails is noted in the device log; the drawer opens all the same.
    void setKickLog(KickLog kickLog) { m_kickLog = std::move(kickLog); }

    bool isConnected() const { return Comm2.isOpen(); }
    const SerialLineSettings& portLine() const { return Comm2.line(); }

private:
    void log(const QString& line);
    void logKick(const DrawerKick& kick, bool sent, const QString& line);

    QLineEdit& m_edit6;
    QPlainTextEdit& m_memo1;
    const ProgramSettings& m_settings;
    SerialLink Comm2;
    KickLog m_kickLog;
};
