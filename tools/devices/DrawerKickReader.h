#pragma once

#include "DrawerInput.h"

#include <QByteArrayView>
#include <QList>

namespace devices {

// Finds the drawer-kick command ESC "p" m t1 t2 in the bytes sent to the drawer interface.
// Other bytes are handed back as unexpected so that nothing sent to the drawer goes unseen.
class DrawerKickReader {
public:
    static constexpr char Esc = 0x1B;
    static constexpr qsizetype KickLength = 5;

    QList<DrawerInput> feed(QByteArrayView bytes);
    // The line went quiet with a command cut short: hand its bytes back as unexpected.
    QList<DrawerInput> flushPartial();
    bool hasPartial() const { return !m_pending.isEmpty(); }

private:
    bool takeOne(QList<DrawerInput>& inputs);

    QByteArray m_pending;
};

} // namespace devices
