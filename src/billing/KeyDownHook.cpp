/*
 * Passes key presses on to a handler, with both Enter keys folded into one code, and leaves the
 * event unconsumed.
 */
#include "billing/KeyDownHook.h"

#include <QKeyEvent>

bool KeyDownHook::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        constexpr int kEnter = 13;
        m_handler(key == Qt::Key_Return || key == Qt::Key_Enter ? kEnter : key);
    }
    return QObject::eventFilter(watched, event);
}
