/*
 * Filters the events of the buttons it is installed on, swallowing a press that would act twice.
 * Each mouse release is noted per button and passed on; the next press is measured against it.
 * Enter is turned into a click here and goes no further.
 */
#include "platform/ui/PressOnce.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

bool PressOnce::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // Noted even after a swallowed press, so a quick third press is measured from the second
        // release.
        m_lastRelease[watched] = static_cast<QMouseEvent*>(event)->timestamp();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Events keep their own time, so a second press queued behind a long first click is
        // still seen as part of a double click.
        const auto released = m_lastRelease.constFind(watched);
        const quint64 pressed = static_cast<QMouseEvent*>(event)->timestamp();
        const auto interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        // The >= test keeps the unsigned subtraction from wrapping. With an interval of 400, a
        // release at 1000 blocks a press at 1300 but not one at 1400.
        return event->type() == QEvent::MouseButtonDblClick ||
               (released != m_lastRelease.constEnd() && pressed >= *released &&
                pressed - *released < interval);
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Held-down repeats are swallowed without a click.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
    default:
        return false;
    }
}
