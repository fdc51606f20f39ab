#pragma once

#include "signin/LoginForm.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs action on the sign-in window as soon as it is open modally. The watch belongs to owner,
// the test's main window: a row whose sign-in never opens must not leave a watch behind that
// runs its action, and touches the row's finished stack, when a later row opens one.
inline void whenSignInOpens(QObject& owner, std::function<void(TLoginForm&)> action) {
    auto* poll = new QTimer(&owner);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* signIn = qobject_cast<TLoginForm*>(widget); signIn && signIn->isVisible()) {
                poll->deleteLater();
                poll->stop();
                return action(*signIn);
            }
        }
    });
    poll->start();
}
