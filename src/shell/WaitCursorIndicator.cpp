#include "shell/WaitCursorIndicator.h"

#include <QCursor>
#include <QGuiApplication>

// Override cursors stack, so nested requests restore the cursor of the one around them.
void WaitCursorIndicator::busyStarted() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void WaitCursorIndicator::busyEnded() {
    QGuiApplication::restoreOverrideCursor();
}
