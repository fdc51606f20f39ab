#pragma once

#include "DeviceOutput.h"
#include "DeviceRecorder.h"
#include "PseudoTerminal.h"

#include <QList>
#include <QObject>
#include <QTimer>

namespace devices {

// What the simulated serial devices share: a pseudo-terminal for the counter to open, a record of
// what happened, delayed sending of the device's answers, and a call when the line has been quiet
// for a while so that a half-received command can be dropped.
class SerialSimulator : public QObject {
    Q_OBJECT
public:
    static constexpr int QuietMs = 500;

    QString devicePath() const { return m_line.slavePath(); }
    DeviceRecorder& recorder() { return m_recorder; }
    const DeviceRecorder& recorder() const { return m_recorder; }
    const QByteArray& sentBytes() const { return m_sentBytes; }

signals:
    // After every answer written to the line.
    void sent(const QByteArray& bytes);

protected:
    SerialSimulator(const QString& deviceName, QObject* parent);

    void send(const QList<DeviceOutput>& outputs);
    // Answers not yet written are dropped, as when the device starts over.
    void cancelPending() { ++m_generation; }
    void note(const QString& text) { m_recorder.note(text); }

    virtual void receive(const QByteArray& bytes) = 0;
    virtual void lineQuiet() {}
    virtual void afterSending() {}

private:
    DeviceRecorder m_recorder;
    PseudoTerminal m_line;
    QTimer m_quietTimer;
    QByteArray m_sentBytes;
    int m_generation = 0;
};

} // namespace devices
