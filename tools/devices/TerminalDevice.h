#pragma once

#include "DeviceOutput.h"
#include "TerminalInputReader.h"
#include "TerminalRequest.h"
#include "TerminalScript.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>

namespace devices {

// The card terminal's behaviour over bytes: it takes the counter's frames and ACK pairs and says
// what to send back and when. Sales and restarts are answered with the ACK pair and, after the
// scripted delay, a reply frame with the scripted response code. Broken frames are not answered.
class TerminalDevice {
public:
    using Note = std::function<void(const QString&)>;

    explicit TerminalDevice(TerminalScript script = {}, Note note = {});

    void setScript(TerminalScript script);
    QList<DeviceOutput> receive(QByteArrayView bytes, const QDateTime& now);
    // Called when the line has been quiet for a while; drops a frame that stopped half-way.
    void lineQuiet();

    const QList<TerminalRequest>& requests() const { return requests_; }
    int ackPairsReceived() const { return ackPairs_; }
    const QStringList& faults() const { return faults_; }

private:
    void handle(const TerminalInput& input, const QDateTime& now, QList<DeviceOutput>& outputs);
    void answer(const TerminalRequest& request, const QDateTime& now, QList<DeviceOutput>& outputs);
    QByteArray nextSaleCode();
    void reject(const QString& fault);

    TerminalScript script_;
    Note note_;
    TerminalInputReader reader_;
    QList<TerminalRequest> requests_;
    QStringList faults_;
    int ackPairs_ = 0;
    int salesAnswered_ = 0;
};

} // namespace devices
