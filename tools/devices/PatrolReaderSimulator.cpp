#include "PatrolReaderSimulator.h"

namespace devices {

PatrolReaderSimulator::PatrolReaderSimulator(PatrolScript script, QObject* parent)
    : SerialSimulator(QStringLiteral("patrol reader"), parent)
    , m_device(std::move(script), [this](const QString& text) { note(text); }) {
    m_answerTimer.setSingleShot(true);
    connect(&m_answerTimer, &QTimer::timeout, this, [this] { send(m_device.answerMissing()); });
}

void PatrolReaderSimulator::receive(const QByteArray& bytes) {
    const int capturesBefore = m_device.capturesStarted();
    const QList<DeviceOutput> outputs = m_device.receive(bytes);
    if (!outputs.isEmpty())
        m_answerTimer.stop();
    // A new capture command starts the dump over: what the old one still had to send is dropped.
    if (m_device.capturesStarted() != capturesBefore)
        cancelPending();
    send(outputs);
}

void PatrolReaderSimulator::afterSending() {
    if (m_device.awaitingAnswer())
        m_answerTimer.start(m_device.script().answerTimeoutMs);
}

} // namespace devices
