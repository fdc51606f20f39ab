#pragma once

#include "DrawerKick.h"

#include <QByteArray>
#include <optional>

namespace devices {

// Either a drawer-kick command or bytes the drawer interface does not understand.
struct DrawerInput {
    std::optional<DrawerKick> kick;
    QByteArray unexpected;
};

} // namespace devices
