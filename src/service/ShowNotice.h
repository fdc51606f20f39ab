#pragma once

#include <QString>

class Dialogs;

// The modal notice: the caller's window caption, one OK button, no icon.
void ShowNotice(Dialogs& dialogs, const QString& text, const QString& caption);
