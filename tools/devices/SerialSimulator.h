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

    QString devicePath() const { return line_.slavePath(); }
    DeviceRecorder& recorder() { return recorder_; }
    const DeviceRecorder& recorder() const { return recorder_; }
    const QByteArray& sentBytes() const { return sentBytes_; }

signals:
    // After every answer written to the line.
    void sent(const QByteArray& bytes);

protected:
    SerialSimulator(const QString& deviceName, QObject* parent);

    void send(const QList<DeviceOutput>& outputs);
    // Answers not yet written are dropped, as when the device starts over.
    void cancelPending() { ++generation_; }
    void note(const QString& text) { recorder_.note(text); }

    virtual void receive(const QByteArray& bytes) = 0;
    virtual void lineQuiet() {}
    virtual void afterSending() {}

private:
    DeviceRecorder recorder_;
    PseudoTerminal line_;
    QTimer quietTimer_;
    QByteArray sentBytes_;
    int generation_ = 0;
};

} // namespace devices
