#pragma once

#include <QString>

// Numbers as the service writes them ("." as the decimal point). A text that is not one raises
// std::invalid_argument with a message for the clerk.
namespace NumberText {

double real(const QString& text);
int whole(const QString& text);

} // namespace NumberText
