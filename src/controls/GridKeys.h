#pragma once

class QKeyEvent;

// The grid's keyboard rules speak of key codes as a PC keyboard numbers them: Space 32, Home 36,
// the arrows 37 to 40, Delete 46, the digits 48 to 57, the letters 65 to 90, F1 112, and the
// punctuation keys 186 to 222. These turn Qt's keys into those codes.
namespace GridKeys {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kDown = 40;
constexpr int kDelete = 46;
constexpr int kF1 = 112;
// A key that an input method takes to build a character.
constexpr int kProcessKey = 229;

int virtualKeyOf(const QKeyEvent& event);
// Space, 0 to 9, A to Z and the keys 192 and 220 tick or untick a check-box cell.
bool isToggleKey(int virtualKey);
// Keys 32 to 255, less the arrows and F1, put a browsing table into edit mode.
bool startsEditing(int virtualKey);

} // namespace GridKeys
