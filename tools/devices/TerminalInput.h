#pragma once

#include <QByteArray>
#include <QString>

namespace devices {

// One thing the terminal made out of the bytes on its line.
struct TerminalInput {
    enum class Kind { Frame, AckPair, Fault };
    Kind kind = Kind::Fault;
    QByteArray message; // the 400 message bytes of a good frame
    QString fault;      // why the bytes were dropped
};

} // namespace devices
