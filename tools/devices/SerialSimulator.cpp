/*
 * Joins the line to a derived device: received bytes restart the quiet timer and then reach
 * receive(), while outputs are written later from timers.
 */
#include "SerialSimulator.h"

namespace devices {

SerialSimulator::SerialSimulator(const QString& deviceName, QObject* parent)
    : QObject(parent)
    , m_recorder(deviceName) {
    m_quietTimer.setSingleShot(true);
    m_quietTimer.setInterval(QuietMs);
    connect(&m_quietTimer, &QTimer::timeout, this, [this] { lineQuiet(); });
    connect(&m_line, &PseudoTerminal::received, this, [this](const QByteArray& bytes) {
        m_quietTimer.start();
        receive(bytes);
    });
}

void SerialSimulator::send(const QList<DeviceOutput>& outputs) {
    for (const DeviceOutput& output : outputs) {
        // The delay counts from this call, not from the output before. The lambda keeps the
        // current generation, so cancelPending() makes it return unsent.
        QTimer::singleShot(output.delayMs, this, [this, output, generation = m_generation] {
            if (generation != m_generation)
                return;
            m_line.write(output.bytes);
            m_sentBytes.append(output.bytes);
            note(output.description);
            emit sent(output.bytes);
            afterSending();
        });
    }
}

} // namespace devices
