#pragma once

#include "platform/serial/SerialLink.h"

#include <QByteArray>

class ProgramSettings;
class QLineEdit;
class QPlainTextEdit;

// The cash drawer on its own serial port. It opens on the drawer-kick command of the receipt
// printer command set; every opening is written to the device log.
class CashDrawer {
public:
    // ESC "p", pin 2, 120 ms pulse, 510 ms pause.
    static const QByteArray DrawerOpenCommand;

    // settings: where the port numbers live.
    CashDrawer(QLineEdit& Edit6, QPlainTextEdit& Memo1, const ProgramSettings& settings);

    // (Re)connects the port numbered in Edit6. Throws std::runtime_error when it cannot be
    // opened; the port then stays closed.
    void Button2Click();
    void BitBtn8Click();
    void BitBtn16Click();

    // Opens the drawer for a payment. Never fails the payment: without a connected drawer it
    // only says so in the log. The command is queued; a drawer that holds the line back does not
    // hold up the counter.
    void OpenDrawer();

    bool isConnected() const { return Comm2.isOpen(); }
    const SerialLineSettings& portLine() const { return Comm2.line(); }

private:
    void log(const QString& line);

    QLineEdit& m_edit6;
    QPlainTextEdit& m_memo1;
    const ProgramSettings& m_settings;
    SerialLink Comm2;
};
