#pragma once

#include "platform/ui/Dialogs.h"

// Dialogs nobody answers: benchmarks ask no questions that need a clerk.
class SilentDialogs final : public Dialogs {
public:
    void notice(const QString&, const QString&) override {}
    bool confirmOkCancel(const QString&, const QString&) override { return false; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    void generalError(const QString&) override {}
};
