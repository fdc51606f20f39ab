#include "SerialSimulator.h"

namespace devices {

SerialSimulator::SerialSimulator(const QString& deviceName, QObject* parent)
    : QObject(parent)
    , recorder_(deviceName) {
    quietTimer_.setSingleShot(true);
    quietTimer_.setInterval(QuietMs);
    connect(&quietTimer_, &QTimer::timeout, this, [this] { lineQuiet(); });
    connect(&line_, &PseudoTerminal::received, this, [this](const QByteArray& bytes) {
        quietTimer_.start();
        receive(bytes);
    });
}

void SerialSimulator::send(const QList<DeviceOutput>& outputs) {
    for (const DeviceOutput& output : outputs) {
        QTimer::singleShot(output.delayMs, this, [this, output, generation = generation_] {
            if (generation != generation_)
                return;
            line_.write(output.bytes);
            sentBytes_.append(output.bytes);
            note(output.description);
            emit sent(output.bytes);
            afterSending();
        });
    }
}

} // namespace devices
