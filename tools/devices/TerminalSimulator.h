/*
 * Connects a TerminalDevice to the serial simulator base: received bytes and quiet-line notices go
 * to the device, whose script can be replaced later.
 */
#pragma once

#include "SerialSimulator.h"
#include "TerminalDevice.h"

namespace devices {

// The simulated card terminal on a pseudo-terminal.
class TerminalSimulator : public SerialSimulator {
    Q_OBJECT
public:
    explicit TerminalSimulator(TerminalScript script = {}, QObject* parent = nullptr);

    void setScript(TerminalScript script) { m_device.setScript(std::move(script)); }
    const TerminalDevice& device() const { return m_device; }

protected:
    void receive(const QByteArray& bytes) override;
    void lineQuiet() override { m_device.lineQuiet(); }

private:
    TerminalDevice m_device;
};

} // namespace devices
