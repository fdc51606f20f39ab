/*
 * Puts the tens in the high four bits and the units in the low four; decode refuses a half above
 * 9, such as 0x3A.
 */
#include "Bcd.h"

namespace devices {

char Bcd::encode(int value) {
    return char(((value / 10) % 10) << 4 | value % 10);
}

std::optional<int> Bcd::decode(char byte) {
    const int high = (quint8(byte) >> 4) & 0x0F;
    const int low = quint8(byte) & 0x0F;
    if (high > 9 || low > 9)
        return std::nullopt;
    return high * 10 + low;
}

} // namespace devices
