#pragma once

#include <QtGlobal>
#include <optional>

namespace devices {

// Two decimal digits in one byte, as the patrol reader keeps times: 35 is 0x35.
class Bcd {
public:
    static char encode(int value); // 0 to 99
    static std::optional<int> decode(char byte);
};

} // namespace devices
