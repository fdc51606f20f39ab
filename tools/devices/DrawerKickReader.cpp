/*
 * Splits the drawer's byte stream into kick commands and unexpected stretches, in the order they
 * came. feed() repeats takeOne(), which removes something from m_pending whenever it returns true,
 * so the loop ends. A command cut off at the end of a chunk waits for the next feed() or for
 * flushPartial().
 */
#include "DrawerKickReader.h"

namespace devices {

namespace {

std::optional<int> connectorPin(char m) {
    switch (m) {
    case 0:
    case '0':
        return 2;
    case 1:
    case '1':
        return 5;
    default:
        return std::nullopt;
    }
}

} // namespace

QList<DrawerInput> DrawerKickReader::feed(QByteArrayView bytes) {
    m_pending.append(bytes);
    QList<DrawerInput> inputs;
    while (!m_pending.isEmpty() && takeOne(inputs)) {
    }
    return inputs;
}

QList<DrawerInput> DrawerKickReader::flushPartial() {
    if (m_pending.isEmpty())
        return {};
    DrawerInput input{std::nullopt, m_pending};
    m_pending.clear();
    return {input};
}

bool DrawerKickReader::takeOne(QList<DrawerInput>& inputs) {
    if (m_pending.front() != Esc) {
        qsizetype end = m_pending.indexOf(Esc);
        if (end < 0)
            end = m_pending.size();
        inputs.append({std::nullopt, m_pending.first(end)});
        m_pending.remove(0, end);
        return true;
    }
    // Only the ESC is given up, so a command right behind it is still found: in 1B 1B 70 00 19 FA
    // the first byte is unexpected and the rest is a kick.
    if (m_pending.size() >= 2 && m_pending.at(1) != 'p') {
        inputs.append({std::nullopt, m_pending.first(1)});
        m_pending.remove(0, 1);
        return true;
    }
    if (m_pending.size() < KickLength)
        return false;
    const std::optional<int> pin = connectorPin(m_pending.at(2));
    if (pin) {
        // Through quint8 the times run from 0 to 255; a signed char would turn FA into -6 instead
        // of 250.
        inputs.append({DrawerKick{*pin, quint8(m_pending.at(3)), quint8(m_pending.at(4))}, {}});
    } else {
        inputs.append({std::nullopt, m_pending.first(KickLength)});
    }
    m_pending.remove(0, KickLength);
    return true;
}

} // namespace devices
