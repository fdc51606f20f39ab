#pragma once

namespace devices {

// One drawer-kick command as the drawer interface understood it. Times are in units of 2 ms.
struct DrawerKick {
    int connectorPin = 2; // pin 2 (m = 0 or 48) or pin 5 (m = 1 or 49)
    int onTime = 0;
    int offTime = 0;
};

} // namespace devices
