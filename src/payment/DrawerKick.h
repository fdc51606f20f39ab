#pragma once

#include <QString>
#include <cstdint>

// Why the cash drawer was opened: for a payment (with its household, amount and way of paying),
// by the fee tab's "開錢櫃" or by the settings tab's "開啟".
struct DrawerKick {
    enum class Cause { Payment, DrawerButton, SettingsButton };

    Cause cause = Cause::DrawerButton;
    QString household;
    int64_t amount = 0;
    int payType = 0;

    static DrawerKick forPayment(const QString& household, int64_t amount, int payType) {
        return {Cause::Payment, household, amount, payType};
    }
    // A press of a drawer button: no payment behind it.
    static DrawerKick byButton(Cause cause) { return {cause, {}, 0, 0}; }

    // How the drawer-open log names the cause.
    QString causeText() const {
        switch (cause) {
        case Cause::Payment:
            return QStringLiteral("收款");
        case Cause::DrawerButton:
            return QStringLiteral("開錢櫃");
        case Cause::SettingsButton:
            return QStringLiteral("開啟");
        }
        return {};
    }
};
