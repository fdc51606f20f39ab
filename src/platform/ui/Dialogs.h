#pragma once

#include <QString>
#include <optional>

// Every message box and input box of the program goes through here, so tests can answer them
// and read what the clerk would have seen.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // One OK button, no icon; returns when the clerk dismisses it.
    virtual void notice(const QString& caption, const QString& text) = 0;
    // True for OK.
    virtual bool confirmOkCancel(const QString& caption, const QString& text) = 0;
    // True for Yes.
    virtual bool askYesNo(const QString& caption, const QString& text) = 0;
    // True for Yes; No is the button Enter presses, for a question whose Yes risks money.
    virtual bool askYesNoDefaultNo(const QString& caption, const QString& text) {
        return askYesNo(caption, text);
    }
    // The entered text, or nothing when the clerk cancels.
    virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                            const QString& initialText) = 0;
    // The application's general error box, for errors no handler caught.
    virtual void generalError(const QString& text) = 0;
};
