#pragma once

#include <functional>

class Dialogs;

// Runs an event handler; an error it does not catch itself goes to the general error box and
// the action stops there. No exception crosses the event loop. Returns false after an error.
bool runGuarded(Dialogs& dialogs, const std::function<void()>& handler);
