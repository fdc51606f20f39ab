/*
 * Makes a word-wrapping red label without a parent, so the caller places it or deletes it.
 */
#include "billing/RedNote.h"

#include <QLabel>

QLabel* redNote(const QString& text) {
    auto* note = new QLabel(text);
    note->setStyleSheet(QStringLiteral("color: red;"));
    note->setWordWrap(true);
    return note;
}
