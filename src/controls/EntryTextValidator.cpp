/*
 * Cleans text as it enters a line edit instead of rejecting it: validate changes the input in
 * place and reports it acceptable.
 */
#include "controls/EntryTextValidator.h"

EntryTextValidator::EntryTextValidator(QObject* parent)
    : QValidator(parent) {}

void EntryTextValidator::setCharCase(CommonVar::TEditCharCase charCase) {
    if (FCharCase == charCase)
        return;
    FCharCase = charCase;
    emit changed();
}

QValidator::State EntryTextValidator::validate(QString& input, int& pos) const {
    // Going backwards keeps the indexes still to be visited right after a removal. With a tab at 1
    // and the cursor at 3, the cursor moves to 2.
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
        if (input.at(i).category() != QChar::Other_Control)
            continue;
        input.remove(i, 1);
        if (i < pos)
            --pos;
    }
    input = applied(input, FCharCase);
    return Acceptable;
}

QString EntryTextValidator::applied(const QString& text, CommonVar::TEditCharCase charCase) {
    if (charCase == CommonVar::ecNormal)
        return text;
    QString result = text;
    for (QChar& character : result)
        character = charCase == CommonVar::ecUpperCase ? character.toUpper() : character.toLower();
    return result;
}
