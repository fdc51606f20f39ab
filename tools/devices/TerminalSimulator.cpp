#include "TerminalSimulator.h"

namespace devices {

TerminalSimulator::TerminalSimulator(TerminalScript script, QObject* parent)
    : SerialSimulator(QStringLiteral("card terminal"), parent)
    , device_(std::move(script), [this](const QString& text) { note(text); }) {}

void TerminalSimulator::receive(const QByteArray& bytes) {
    send(device_.receive(bytes, QDateTime::currentDateTime()));
}

} // namespace devices
