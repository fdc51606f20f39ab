#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace devices {

// The device end of a pseudo-terminal in raw mode. The counter opens the other end, slavePath(),
// as its serial port. The device end keeps a handle on that end too, so the line stays up while
// the counter closes and reopens its port.
class PseudoTerminal : public QObject {
    Q_OBJECT
public:
    // Throws std::runtime_error when the system gives no pseudo-terminal.
    explicit PseudoTerminal(QObject* parent = nullptr);
    ~PseudoTerminal() override;

    QString slavePath() const { return m_slavePath; }
    void write(const QByteArray& bytes);

signals:
    void received(const QByteArray& bytes);

private:
    void readAvailable();
    void flushUnwritten();

    int m_master = -1;
    int m_heldSlave = -1;
    QString m_slavePath;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QByteArray m_unwritten;
};

} // namespace devices
