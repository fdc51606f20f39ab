/*
 * Stands in for real dialogs: each call is stored in the order shown and returns at once. Yes/No
 * and OK/Cancel questions share one queue of answers, taken in order whatever the kind of
 * question, while input boxes have a queue of their own. Scripts must therefore be set before the
 * code under test asks.
 */
#include "support/RecordingDialogs.h"

void RecordingDialogs::notice(const QString& caption, const QString& text) {
    m_shown.push_back({Kind::Notice, caption, text});
}

bool RecordingDialogs::confirmOkCancel(const QString& caption, const QString& text) {
    m_shown.push_back({Kind::OkCancel, caption, text});
    return nextAnswer();
}

bool RecordingDialogs::askYesNo(const QString& caption, const QString& text) {
    m_shown.push_back({Kind::YesNo, caption, text});
    return nextAnswer();
}

bool RecordingDialogs::askYesNoDefaultNo(const QString& caption, const QString& text) {
    m_shown.push_back({Kind::YesNoDefaultNo, caption, text});
    return nextAnswer();
}

// The initial text is ignored, so a script must give the whole text the box should return.
std::optional<QString> RecordingDialogs::inputBox(const QString& caption, const QString& prompt,
                                                  const QString&) {
    m_shown.push_back({Kind::Input, caption, prompt});
    // Both an unscripted box and a scripted cancel return nothing, but only the unscripted one is
    // counted.
    if (m_inputs.empty()) {
        ++m_unscripted;
        return std::nullopt;
    }
    const ScriptedInput input = m_inputs.front();
    m_inputs.pop_front();
    if (!input.entered)
        return std::nullopt;
    return input.text;
}

void RecordingDialogs::generalError(const QString& text) {
    m_shown.push_back({Kind::GeneralError, QString(), text});
}

QStringList RecordingDialogs::texts() const {
    QStringList texts;
    for (const Shown& shown : m_shown)
        texts << shown.text;
    return texts;
}

QString RecordingDialogs::lastText() const {
    return m_shown.empty() ? QString() : m_shown.back().text;
}

// Drops unused answers and inputs too, so leftovers cannot answer a later question.
void RecordingDialogs::clear() {
    m_shown.clear();
    m_answers.clear();
    m_inputs.clear();
    m_unscripted = 0;
}

bool RecordingDialogs::nextAnswer() {
    if (m_answers.empty()) {
        ++m_unscripted;
        return false;
    }
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}
