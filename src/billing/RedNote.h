#pragma once

#include <QString>

class QLabel;

// A hint for the clerk, in red beside the box it is about.
QLabel* redNote(const QString& text);
