#include "PatrolReaderSimulator.h"

namespace devices {

PatrolReaderSimulator::PatrolReaderSimulator(PatrolScript script, QObject* parent)
    : SerialSimulator(QStringLiteral("patrol reader"), parent)
    , device_(std::move(script), [this](const QString& text) { note(text); }) {
    answerTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this, [this] { send(device_.answerMissing()); });
}

void PatrolReaderSimulator::receive(const QByteArray& bytes) {
    const int capturesBefore = device_.capturesStarted();
    const QList<DeviceOutput> outputs = device_.receive(bytes);
    if (!outputs.isEmpty())
        answerTimer_.stop();
    // A new capture command starts the dump over: what the old one still had to send is dropped.
    if (device_.capturesStarted() != capturesBefore)
        cancelPending();
    send(outputs);
}

void PatrolReaderSimulator::afterSending() {
    if (device_.awaitingAnswer())
        answerTimer_.start(device_.script().answerTimeoutMs);
}

} // namespace devices
