#pragma once

#include "controls/CommonVar.h"

#include <QValidator>

// Turns the letters of whatever enters a line edit (typed, pasted or committed by an input
// method) into capitals or small letters. Text set by code is left as it is.
class CharCaseValidator : public QValidator {
    Q_OBJECT

public:
    explicit CharCaseValidator(QObject* parent = nullptr);

    CommonVar::TEditCharCase charCase() const { return FCharCase; }
    void setCharCase(CommonVar::TEditCharCase charCase);

    State validate(QString& input, int& pos) const override;

    // The text with the case rule applied; one character in, one character out.
    static QString applied(const QString& text, CommonVar::TEditCharCase charCase);

private:
    CommonVar::TEditCharCase FCharCase = CommonVar::ecUpperCase;
};
