/*
 * Implements the Dialogs interface with real windows, so code that holds a Dialogs can tell or ask
 * the user something without naming Qt's message boxes.
 */
#pragma once

#include "platform/ui/Dialogs.h"

// The production dialogs: Qt's message boxes over the active window.
class MessageBoxDialogs final : public Dialogs {
public:
    void notice(const QString& caption, const QString& text) override;
    bool confirmOkCancel(const QString& caption, const QString& text) override;
    bool askYesNo(const QString& caption, const QString& text) override;
    bool askYesNoDefaultNo(const QString& caption, const QString& text) override;
    // The optional lets a caller tell no answer from an empty text.
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& initialText) override;
    void generalError(const QString& text) override;
};
