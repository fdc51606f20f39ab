#pragma once

#include "platform/ui/Dialogs.h"

#include <QStringList>

// The clerk at the counter: confirms what is asked to go ahead, says no to anything else, and
// keeps what the boxes said so a run can tell whether the transaction went through.
class ConfirmingDialogs final : public Dialogs {
public:
    void notice(const QString&, const QString& text) override { notices << text; }
    bool confirmOkCancel(const QString&, const QString&) override { return true; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    void generalError(const QString& text) override { errors << text; }

    void clear() {
        notices.clear();
        errors.clear();
    }

    QStringList notices;
    QStringList errors;
};
