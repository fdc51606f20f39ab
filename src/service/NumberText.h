#pragma once

#include <QString>

// Numbers as the service writes them ("." as the decimal point). A text that is not one raises
// std::invalid_argument with a message for the clerk.
namespace NumberText {

// noun: what the clerk is told the text is not ("'x' 不是有效的數值").
double real(const QString& text, QStringView noun = u"數值");
int whole(const QString& text);

} // namespace NumberText
