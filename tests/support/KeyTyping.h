#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

// Types the text over what the box held, key by key, as a keyboard or an input method delivers
// it; QTest knows no keys for characters beyond ASCII.
inline void typeInto(QLineEdit* box, const QString& text) {
    box->clear();
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(box, &press);
        QCoreApplication::sendEvent(box, &release);
    }
}
