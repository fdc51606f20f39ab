#pragma once

#include <QString>
#include <chrono>

// The period of the automatic notice check from the seconds the clerk typed: a decimal number
// (0.5 is half a second), 5 when the text is no number, rounded to whole milliseconds. Zero or
// less means the check never runs by itself; a huge number is held at the longest period a
// timer can count, rather than wrapping into a short one.
std::chrono::milliseconds RelayInterval(const QString& seconds);
