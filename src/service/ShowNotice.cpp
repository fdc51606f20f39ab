/*
 * Hands a notice to the dialogs, which take the caption first.
 */
#include "service/ShowNotice.h"

#include "platform/ui/Dialogs.h"

void ShowNotice(Dialogs& dialogs, const QString& text, const QString& caption) {
    dialogs.notice(caption, text);
}
