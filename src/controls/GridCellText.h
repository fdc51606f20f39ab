#pragma once

#include "controls/CommonVar.h"

#include <QChar>
#include <QString>
#include <QStringView>

// The data grid's rules for the texts of its cells: masks, the characters the input limit
// refuses, what the in-place editor starts from and hands back, and the forced letter case.
namespace GridCellText {

// "本欄不可輸入 ' 或 " 或 `  ": the message of a refused character or text.
QString inputLimitMessage();
// The apostrophe, the double quote and the backtick: quoting characters of the service's texts.
bool isRefusedCharacter(QChar character);
bool hasRefusedCharacter(QStringView text);

// A masked cell: the mask repeated until it is at least as long as the text (a longer mask may
// overshoot); the empty text or mask leaves the text as it is.
QString shownInCell(const QString& text, const QString& mask);
// A masked editor: the mask repeated and cut to the text's length.
QString shownInEditor(const QString& text, const QString& mask);
// True when the text is nothing but the mask, as shownInEditor gives it: the clerk left the
// stars alone, and storing them would replace the hidden value.
bool isOnlyMask(const QString& text, const QString& mask);

// What the editor hands back: every tab removed, blanks and control characters stripped from
// both ends.
QString fromEditor(QString text);

// Letters a to z or A to Z turned by the case rule; every other character unchanged.
QChar withCase(QChar character, CommonVar::TEditCharCase charCase);

// The mask of a date-time editor: a leading two-digit group becomes three digits when the year,
// less DateMaskYearBase, needs them.
QString dateEditMask(const QString& mask, int year, int yearBase);

// The grid's F1 help: eight lines, each of the first seven followed by two carriage returns.
QString helpText();

} // namespace GridCellText
