#pragma once

#include <QString>

class Dialogs;
class MemoryTable;

// The grid's column search: from the record after the current one, the first whose field holds
// the text (letter case counts); at the end the clerk is asked whether to start again from the
// top, and a No goes back to where the search began.
class GridColumnSearch {
public:
    // field -1 (a column without a field) matches nothing. The table is walked with its controls
    // off; they are on again when the search ends, also on an error.
    static void findNext(MemoryTable& table, int field, const QString& text, Dialogs& dialogs);

private:
    // From the current record on, the first match becomes current; false at the end.
    static bool findFromHere(MemoryTable& table, int field, const QString& text);
};
