/*
 * Hands each received chunk to the device with the current time and sends what the device returns.
 */
#include "TerminalSimulator.h"

namespace devices {

TerminalSimulator::TerminalSimulator(TerminalScript script, QObject* parent)
    : SerialSimulator(QStringLiteral("card terminal"), parent)
    , m_device(std::move(script), [this](const QString& text) { note(text); }) {}

void TerminalSimulator::receive(const QByteArray& bytes) {
    send(m_device.receive(bytes, QDateTime::currentDateTime()));
}

} // namespace devices
