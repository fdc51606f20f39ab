#pragma once

#include <QObject>
#include <QString>
#include <functional>

class Dialogs;

// Runs an event handler; an error it does not catch itself goes to the general error box and
// the action stops there. No exception crosses the event loop. Returns false after an error.
bool runGuarded(Dialogs& dialogs, const std::function<void()>& handler);

// Runs one step of a handler whose errors the clerk reads in the notice box: an error the step
// raises is shown as the prefix followed by the error's message, under the caption, and the
// step ends there. Returns false after an error.
bool runNoticing(Dialogs& dialogs, const QString& caption, const QString& prefix,
                 const std::function<void()>& step);

// Connects a signal to a handler that runs inside runGuarded; the signal's arguments are not
// passed on.
template <typename Sender, typename Signal>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, const QObject* context,
                                       Dialogs& dialogs, std::function<void()> handler) {
    return QObject::connect(sender, signal, context, [&dialogs, handler = std::move(handler)] {
        runGuarded(dialogs, handler);
    });
}
