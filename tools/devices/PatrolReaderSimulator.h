/*
 * Puts PatrolReaderDevice on the serial line: received bytes go to the device, and the outputs it
 * returns are sent with their delays.
 */
#pragma once

#include "PatrolReaderDevice.h"
#include "SerialSimulator.h"

namespace devices {

// The simulated patrol reader on a pseudo-terminal.
class PatrolReaderSimulator : public SerialSimulator {
    Q_OBJECT
public:
    explicit PatrolReaderSimulator(PatrolScript script = {}, QObject* parent = nullptr);

    void setScript(PatrolScript script) { m_device.setScript(std::move(script)); }
    const PatrolReaderDevice& device() const { return m_device; }

protected:
    void receive(const QByteArray& bytes) override;
    void afterSending() override;

private:
    PatrolReaderDevice m_device;
    // Started after a send that leaves the device awaiting an answer.
    QTimer m_answerTimer;
};

} // namespace devices
