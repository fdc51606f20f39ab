/*
 * Feeds received bytes to the kick reader and sorts what it finds: kicks are stored, noted and
 * signalled, other bytes stored and noted. When the line goes quiet, a command cut short takes the
 * same path.
 */
#include "DrawerSimulator.h"

#include "HexText.h"

namespace devices {

DrawerSimulator::DrawerSimulator(QObject* parent)
    : SerialSimulator(QStringLiteral("cash drawer"), parent) {}

void DrawerSimulator::receive(const QByteArray& bytes) {
    take(m_reader.feed(bytes));
}

void DrawerSimulator::lineQuiet() {
    take(m_reader.flushPartial());
}

void DrawerSimulator::take(const QList<DrawerInput>& inputs) {
    for (const DrawerInput& input : inputs) {
        if (input.kick) {
            const DrawerKick& kick = *input.kick;
            m_kicks.append(kick);
            // Times count units of 2 ms, so an onTime of 25 is noted as 50 ms.
            note(QStringLiteral("drawer kick %1: connector pin %2, pulse %3 ms, pause %4 ms")
                     .arg(m_kicks.size())
                     .arg(kick.connectorPin)
                     .arg(kick.onTime * 2)
                     .arg(kick.offTime * 2));
            // The kick is already in the list, so a receiver finds it in kicks().
            emit kicked(kick);
        } else {
            m_unexpected.append(input.unexpected);
            note(QStringLiteral("unexpected bytes: ") + hexText(input.unexpected));
        }
    }
}

} // namespace devices
