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

    const QList<TerminalRequest>& requests() const { return m_requests; }
    int ackPairsReceived() const { return m_ackPairs; }
    const QStringList& faults() const { return m_faults; }

private:
    void handle(const TerminalInput& input, const QDateTime& now, QList<DeviceOutput>& outputs);
    void answer(const TerminalRequest& request, const QDateTime& now, QList<DeviceOutput>& outputs);
    QByteArray nextSaleCode();
    void reject(const QString& fault);

    TerminalScript m_script;
    Note m_note;
    TerminalInputReader m_reader;
    QList<TerminalRequest> m_requests;
    QStringList m_faults;
    int m_ackPairs = 0;
    int m_salesAnswered = 0;
};

} // namespace devices
