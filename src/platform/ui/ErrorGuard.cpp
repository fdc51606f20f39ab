/*
 * Runs handlers, turns their exceptions into dialog boxes and reports whether they finished.
 */
#include "platform/ui/ErrorGuard.h"

#include "platform/ui/Dialogs.h"

#include <exception>

bool runGuarded(Dialogs& dialogs, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        dialogs.generalError(QString::fromUtf8(error.what()));
    } catch (...) {
        dialogs.generalError(QStringLiteral("發生未預期的錯誤。"));
    }
    return false;
}

bool runNoticing(Dialogs& dialogs, const QString& caption, const QString& prefix,
                 const std::function<void()>& step) {
    // There is no catch-all here: an exception not derived from std::exception passes to the
    // caller, where an enclosing runGuarded() would show it.
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        dialogs.notice(caption, prefix + QString::fromUtf8(error.what()));
    }
    return false;
}
