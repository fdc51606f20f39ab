/*
 * Shows the program's boxes as modal Qt dialogs. The message boxes share one helper that returns
 * the button pressed, and the questions compare it with the button that means agreement.
 */
#include "platform/ui/MessageBoxDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// exec() returns only when the box closes but runs an event loop meanwhile, so timers and other
// events can still reach the program while a caller waits.
QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    // Without an active window the parent is null and the box stands alone.
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    // NoButton leaves the choice of default button to Qt.
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void MessageBoxDialogs::notice(const QString& caption, const QString& text) {
    ask(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
}

bool MessageBoxDialogs::confirmOkCancel(const QString& caption, const QString& text) {
    // Closing the box with Escape counts as Cancel and gives false.
    return ask(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

bool MessageBoxDialogs::askYesNo(const QString& caption, const QString& text) {
    return ask(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool MessageBoxDialogs::askYesNoDefaultNo(const QString& caption, const QString& text) {
    return ask(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> MessageBoxDialogs::inputBox(const QString& caption, const QString& prompt,
                                                   const QString& initialText) {
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                               QLineEdit::Normal, initialText, &accepted);
    // The flag tells a cancel from an empty entry: OK on an empty box returns an empty string, not
    // nullopt.
    if (!accepted)
        return std::nullopt;
    return text;
}

void MessageBoxDialogs::generalError(const QString& text) {
    // Like every other box it takes the caption of the window it stands over. The program sets
    // no application display name: the windowing system would append it to every caption.
    const QWidget* window = QApplication::activeWindow();
    ask(QMessageBox::Critical, window != nullptr ? window->windowTitle() : QString(), text,
        QMessageBox::Ok);
}
