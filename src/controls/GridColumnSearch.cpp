#include "controls/GridColumnSearch.h"

#include "platform/dataset/MemoryTable.h"
#include "platform/ui/Dialogs.h"

namespace {

// Controls off for the walk, on again however it ends.
class ControlsOff {
public:
    explicit ControlsOff(MemoryTable& table)
        : m_table(table) {
        m_table.DisableControls();
    }
    ~ControlsOff() { m_table.EnableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    MemoryTable& m_table;
};

} // namespace

void GridColumnSearch::findNext(MemoryTable& table, int field, const QString& text,
                                Dialogs& dialogs) {
    const Bookmark start = table.GetBookmark();
    const ControlsOff off(table);
    table.Next();
    while (!findFromHere(table, field, text)) {
        if (!dialogs.askYesNo(QStringLiteral("詢問？"),
                              QStringLiteral("找不到資料，是否從頭搜尋？"))) {
            if (table.BookmarkValid(start))
                table.GotoBookmark(start);
            return;
        }
        table.First();
    }
}

bool GridColumnSearch::findFromHere(MemoryTable& table, int field, const QString& text) {
    // The empty text is in every value, yet it finds nothing: there is nothing to look for.
    if (text.isEmpty() || field < 0)
        return false;
    for (; !table.Eof(); table.Next())
        if (table.Fields(field).AsString().contains(text, Qt::CaseSensitive))
            return true;
    return false;
}
