#include "platform/ui/ErrorGuard.h"

#include "platform/ui/Dialogs.h"

#include <QString>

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
