#pragma once

#include <QList>
#include <QtGlobal>

namespace devices {

// Cards the simulated door controller singles out while it answers: writes of the refused ones
// get the refusal code (a card the controller will not take), and on writes of the others it
// hangs up without a word (a controller that fails halfway through a run of writes).
struct ControllerCardRules {
    QList<quint32> refused;
    quint8 refuseCode = 1;
    QList<quint32> hungUpOn;
};

} // namespace devices
