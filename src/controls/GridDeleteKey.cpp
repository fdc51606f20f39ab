/*
 * Filters the grid's events for one key combination and turns it into a confirmed, error-guarded
 * delete; other events go on to the base filter.
 */
#include "controls/GridDeleteKey.h"

#include "platform/dataset/MemoryTable.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QAbstractItemView>
#include <QKeyEvent>

const QString GridDeleteKey::kDeleteRecordQuestion = QStringLiteral("確定要刪除這筆資料嗎？");

GridDeleteKey::GridDeleteKey(QAbstractItemView& grid, MemoryTable& table, Dialogs& dialogs,
                             const QWidget& captionWindow)
    : QObject(&grid)
    , m_table(table)
    , m_dialogs(dialogs)
    , m_captionWindow(captionWindow) {
    grid.installEventFilter(this);
}

bool GridDeleteKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+Delete and the keypad's Delete, which Qt
    // marks with a modifier of its own, go on to the grid.
    if (key->key() != Qt::Key_Delete || key->modifiers() != Qt::ControlModifier)
        return QObject::eventFilter(watched, event);
    deleteCurrentRecord();
    // The key is used up even when the table allows no delete or the clerk cancels.
    return true;
}

void GridDeleteKey::deleteCurrentRecord() {
    if (!m_table.CanModify() || m_table.IsEmpty())
        return;
    if (!m_dialogs.confirmOkCancel(m_captionWindow.windowTitle(), kDeleteRecordQuestion))
        return;
    runGuarded(m_dialogs, [this] { m_table.Delete(); });
}
