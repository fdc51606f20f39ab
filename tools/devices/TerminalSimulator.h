#pragma once

#include "SerialSimulator.h"
#include "TerminalDevice.h"

namespace devices {

// The simulated card terminal on a pseudo-terminal.
class TerminalSimulator : public SerialSimulator {
    Q_OBJECT
public:
    explicit TerminalSimulator(TerminalScript script = {}, QObject* parent = nullptr);

    void setScript(TerminalScript script) { device_.setScript(std::move(script)); }
    const TerminalDevice& device() const { return device_; }

protected:
    void receive(const QByteArray& bytes) override;
    void lineQuiet() override { device_.lineQuiet(); }

private:
    TerminalDevice device_;
};

} // namespace devices
