#pragma once

// Layouts place objects in units of 1/96 inch and size pages in millimetres.
namespace ReportUnits {
inline constexpr double kPerInch = 96.0;
inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kPerMillimetre = kPerInch / kMillimetresPerInch;

inline constexpr double fromMillimetres(double millimetres) {
    return millimetres * kPerMillimetre;
}
inline constexpr double toMillimetres(double units) {
    return units / kPerMillimetre;
}
} // namespace ReportUnits
