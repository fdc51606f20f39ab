#pragma once

#include "platform/ui/Dialogs.h"

#include <QStringList>
#include <deque>
#include <vector>

// Dialogs for tests: keeps every caption and text shown and answers questions from a script.
// An unscripted question is answered No/Cancel and counted, so a test can tell.
class RecordingDialogs final : public Dialogs {
public:
    enum class Kind { Notice, OkCancel, YesNo, YesNoDefaultNo, Input, GeneralError };
    struct Shown {
        Kind kind;
        QString caption;
        QString text;
    };

    void notice(const QString& caption, const QString& text) override;
    bool confirmOkCancel(const QString& caption, const QString& text) override;
    bool askYesNo(const QString& caption, const QString& text) override;
    bool askYesNoDefaultNo(const QString& caption, const QString& text) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& initialText) override;
    void generalError(const QString& text) override;

    void scriptAnswer(bool answer) { m_answers.push_back(answer); }
    // nothing: the clerk cancels the input box.
    void scriptInput(const std::optional<QString>& input) {
        m_inputs.push_back({input.has_value(), input.value_or(QString())});
    }

    const std::vector<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const;
    int unscriptedQuestions() const { return m_unscripted; }
    void clear();

private:
    bool nextAnswer();

    std::vector<Shown> m_shown;
    std::deque<bool> m_answers;
    struct ScriptedInput {
        bool entered;
        QString text;
    };
    std::deque<ScriptedInput> m_inputs;
    int m_unscripted = 0;
};
