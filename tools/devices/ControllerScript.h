#pragma once

#include <QtGlobal>

namespace devices {

// How the simulated door controller answers good requests.
struct ControllerScript {
    enum class Mode {
        Answer,     // carry out the command and answer with result 0
        Refuse,     // answer with refuseCode and change nothing
        Silent,     // take the request and answer nothing
        ShortReply, // send only the first shortLength bytes of the answer, then hang up
        Stall,      // send only the first shortLength bytes of the answer and keep the line open
        Garbage,    // answer with as many zero bytes as the answer has: no frame, though byte 8
                    // reads as success to a counter that does not check
    };
    Mode mode = Mode::Answer;
    quint8 refuseCode = 1;
    int shortLength = 10;
};

} // namespace devices
