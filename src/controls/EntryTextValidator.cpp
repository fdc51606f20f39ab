#include "controls/CharCaseValidator.h"

CharCaseValidator::CharCaseValidator(QObject* parent)
    : QValidator(parent) {}

void CharCaseValidator::setCharCase(CommonVar::TEditCharCase charCase) {
    if (FCharCase == charCase)
        return;
    FCharCase = charCase;
    emit changed();
}

QValidator::State CharCaseValidator::validate(QString& input, int&) const {
    input = applied(input, FCharCase);
    return Acceptable;
}

QString CharCaseValidator::applied(const QString& text, CommonVar::TEditCharCase charCase) {
    if (charCase == CommonVar::ecNormal)
        return text;
    QString result = text;
    for (QChar& character : result)
        character = charCase == CommonVar::ecUpperCase ? character.toUpper() : character.toLower();
    return result;
}
