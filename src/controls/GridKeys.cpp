/*
 * Translates Qt key events into PC key codes and answers two questions about such codes.
 * virtualKeyOf tries letters and digits, function keys, named keys and then punctuation; a key
 * found in none of these becomes kProcessKey if it carries text, otherwise 0. isToggleKey and
 * startsEditing expect its result, not a Qt key.
 */
#include "controls/GridKeys.h"

#include <QKeyEvent>

namespace GridKeys {

namespace {

// Keys of the main block whose code is their own character.
bool isLetterOrDigitKey(int key) {
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

// Qt reports a shifted character as a key of its own, so both characters of a US-layout key lead
// to one code: semicolon and colon give 186. 0 means the key is not in this table.
int punctuationKeyOf(int key) {
    switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

} // namespace

int virtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // Qt's codes for 0 to 9 and A to Z already equal the PC codes; only keypad digits move, to 96
    // to 105: keypad 5 is 53 - 48 + 96 = 101.
    if (isLetterOrDigitKey(key))
        return (event.modifiers() & Qt::KeypadModifier) && key <= Qt::Key_9 ? key - Qt::Key_0 + 96
                                                                            : key;
    // F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return kF1 + key - Qt::Key_F1;
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Escape:
        return kEscape;
    case Qt::Key_Space:
        return kSpace;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return kHome;
    case Qt::Key_Left:
        return kLeft;
    case Qt::Key_Up:
        return kUp;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return kDown;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return kDelete;
    default:
        break;
    }
    if (const int punctuation = punctuationKeyOf(key))
        return punctuation;
    // On a US layout Shift+1 arrives as an exclamation mark, which is in none of the tables above,
    // and so gives kProcessKey.
    return event.text().isEmpty() ? 0 : kProcessKey;
}

bool isToggleKey(int virtualKey) {
    return virtualKey == kSpace || (virtualKey >= '0' && virtualKey <= '9') ||
           (virtualKey >= 'A' && virtualKey <= 'Z') || virtualKey == 192 || virtualKey == 220;
}

bool startsEditing(int virtualKey) {
    // kProcessKey, 229, lies in this range, so such a character starts editing; the 0 of a key
    // without text does not.
    return virtualKey >= 32 && virtualKey <= 255 && !(virtualKey >= kLeft && virtualKey <= kDown) &&
           virtualKey != kF1;
}

} // namespace GridKeys
