#pragma once

#include <QByteArray>
#include <QList>

namespace devices {

// How the simulated patrol reader behaves during a capture.
struct PatrolScript {
    QList<QByteArray> messages; // sent one by one, each after the answer to the one before
    int sendDelayMs = 50;       // pause before each message
    // The counter answers only after a second of quiet; without an answer by then the reader
    // goes on with its next message (the counter answers nothing shorter than a record).
    int answerTimeoutMs = 3000;
    bool sendEndMessage = true;
};

} // namespace devices
