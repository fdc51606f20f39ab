#pragma once

#include "controls/CommonVar.h"

#include <QValidator>

// What may enter a line edit (typed, pasted or committed by an input method): control
// characters are dropped, so a pasted tab or line break never reaches a field sent to the
// service, and letters turn into capitals or small letters. Text set by code is left as it is.
class EntryTextValidator : public QValidator {
    Q_OBJECT

public:
    explicit EntryTextValidator(QObject* parent = nullptr);

    CommonVar::TEditCharCase charCase() const { return FCharCase; }
    void setCharCase(CommonVar::TEditCharCase charCase);

    State validate(QString& input, int& pos) const override;

    // The text with the case rule applied; one character in, one character out.
    static QString applied(const QString& text, CommonVar::TEditCharCase charCase);

private:
    CommonVar::TEditCharCase FCharCase = CommonVar::ecUpperCase;
};
