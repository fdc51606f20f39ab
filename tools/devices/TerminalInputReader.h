#pragma once

#include "TerminalInput.h"

#include <QByteArrayView>
#include <QList>

namespace devices {

// Splits the bytes arriving at the terminal into frames and ACK pairs. A frame must start with STX,
// carry ETX after its 400 message bytes and end in the right check byte; anything else is
// reported as a fault and dropped, and reading picks up again at the next STX or ACK.
class TerminalInputReader {
public:
    QList<TerminalInput> feed(QByteArrayView bytes);
    // The line went quiet in the middle of a frame: report it and start afresh.
    QList<TerminalInput> flushPartial();
    bool hasPartial() const { return !m_pending.isEmpty(); }

private:
    bool takeOne(QList<TerminalInput>& inputs);
    qsizetype nextStart(qsizetype from) const;

    QByteArray m_pending;
};

} // namespace devices
