/*
 * Runs an editable, ordered record set with one current record. Values stay in a row store while a
 * separate order maps positions to store rows, so m_position is translated before the store is
 * touched. Moves, reordering and the start of an insert first settle a pending edit through
 * CheckBrowseMode, which may drop a row or shift the position, so positions and counts are read
 * after it. Edits write straight into the store; Cancel restores a saved row or removes the
 * inserted one. The notify methods emit nothing without receivers or while controls are disabled.
 */
#include "platform/dataset/MemoryTable.h"

#include "platform/dataset/DataSetError.h"
#include "platform/dataset/FieldConversion.h"

#include <QMetaMethod>

MemoryTable::MemoryTable(const QString& name, QObject* parent)
    : QObject(parent) {
    setObjectName(name);
}

void MemoryTable::fail(const QString& message) const {
    if (objectName().isEmpty())
        throw DataSetError(message);
    throw DataSetError(QStringLiteral("資料表 %1：%2").arg(objectName(), message));
}

void MemoryTable::checkActive() const {
    if (!Active())
        fail(QStringLiteral("資料表尚未開啟"));
}

void MemoryTable::checkCanModify() const {
    checkActive();
    if (m_readOnly)
        fail(QStringLiteral("資料表是唯讀的，不能修改"));
}

// ---- fields

void MemoryTable::AddField(FieldDef def) {
    if (Active())
        fail(QStringLiteral("資料表開啟中，不能變更欄位定義"));
    if (FieldIndex(def.name()) >= 0)
        fail(QStringLiteral("欄位 %1 已經存在").arg(def.name()));
    m_store.addColumn(def.type());
    m_fields.push_back(std::move(def));
}

void MemoryTable::ClearFields() {
    if (Active())
        fail(QStringLiteral("資料表開啟中，不能變更欄位定義"));
    m_store.clearColumns();
    m_fields.clear();
}

int MemoryTable::FieldIndex(const QString& name) const {
    for (std::size_t index = 0; index < m_fields.size(); ++index)
        if (m_fields[index].name().compare(name, Qt::CaseInsensitive) == 0)
            return int(index);
    return -1;
}

Field MemoryTable::FieldByName(const QString& name) {
    const int index = FieldIndex(name);
    if (index < 0)
        fail(QStringLiteral("找不到欄位 %1").arg(name));
    return Fields(index);
}

// ---- opening

void MemoryTable::CreateDataSet() {
    if (Active()) {
        EmptyDataSet();
        return;
    }
    if (m_fields.empty())
        fail(QStringLiteral("資料表沒有欄位"));
    // The state turns to Browse before the index is applied, so applyOrder takes its open-table
    // path and announces the data before activeChanged. Applying the index again also resolves its
    // fields against definitions that may have changed while the table was closed.
    m_state = TableState::Browse;
    m_changeCount = 0;
    m_position = -1;
    m_bof = m_eof = true;
    if (!m_indexName.isEmpty())
        SetIndexName(m_indexName);
    else
        SetIndexFieldNames(m_indexFieldNames);
    notifyActive();
}

// An edit in progress is thrown away, not posted. Field and index definitions survive, so
// CreateDataSet can reopen the table with the same order.
void MemoryTable::Close() {
    if (!Active())
        return;
    m_store.clear();
    m_order.clear();
    m_valuesBeforeEdit.clear();
    m_state = TableState::Inactive;
    m_modified = false;
    m_position = -1;
    m_bof = m_eof = true;
    notifyActive();
}

void MemoryTable::EmptyDataSet() {
    checkActive();
    const bool wasEditing = IsEditing();
    m_store.clear();
    m_order.clear();
    leaveEditing();
    m_changeCount = 0;
    m_position = -1;
    m_bof = m_eof = true;
    if (wasEditing)
        notifyEditing();
    notifyDataSet();
}

// ---- editing

void MemoryTable::Append() {
    checkCanModify();
    CheckBrowseMode();
    startNewRecord(m_store.rowCount(), m_store.rowCount());
}

void MemoryTable::Insert() {
    checkCanModify();
    CheckBrowseMode();
    if (m_position < 0) {
        startNewRecord(0, 0);
        return;
    }
    // The new row takes over the current record's store row and position, pushing that record one
    // further in both. Under an index this place is provisional until Post sorts the record in.
    startNewRecord(m_order.storeRow(m_position), m_position);
}

void MemoryTable::startNewRecord(qsizetype storeRow, qsizetype position) {
    m_store.insertRow(storeRow);
    m_order.rowInserted(storeRow, position);
    // Kept for Cancel: with 5 records and position 2, Append moves to 5, and cancelling goes back
    // to 2.
    m_positionBeforeInsert = m_position;
    m_position = position;
    m_bof = m_eof = false;
    m_state = TableState::Insert;
    notifyEditing();
    if (OnNewRecord) {
        // The state is already Insert, so the hook can set default values through SetValueAt. If
        // it throws, Cancel takes the new row out again before the exception reaches the caller.
        try {
            OnNewRecord(*this);
        } catch (...) {
            Cancel();
            throw;
        }
    }
    // Defaults from the new-record hook are not the clerk's changes: an untouched new record is
    // dropped when the clerk moves on.
    m_modified = false;
    notifyDataSet();
}

void MemoryTable::Edit() {
    checkCanModify();
    if (IsEditing())
        return;
    if (IsEmpty()) {
        Append();
        return;
    }
    m_valuesBeforeEdit = m_store.rowValues(m_order.storeRow(m_position));
    m_state = TableState::Edit;
    m_modified = false;
    notifyEditing();
}

void MemoryTable::SetValueAt(int field, const FieldValue& value) {
    checkActive();
    if (!IsEditing())
        fail(QStringLiteral("資料表不在編輯或新增狀態"));
    FieldDef& def = m_fields[std::size_t(field)];
    // Fitting and validation come before the write, so an exception from either leaves the stored
    // value and m_modified as they were. OnChange runs once the new value is in the store.
    FieldValue fitted = FieldConversion::fit(def, value);
    Field handle = Fields(field);
    if (def.OnValidate)
        def.OnValidate(handle, fitted);
    m_store.setValue(m_order.storeRow(m_position), field, fitted);
    m_modified = true;
    if (def.OnChange)
        def.OnChange(handle);
    notifyRecord(field);
}

void MemoryTable::Post() {
    checkActive();
    if (!IsEditing())
        return;
    // The hook runs while the table is still editing: it can fill in values, and by throwing it
    // keeps the edit open.
    if (BeforePost)
        BeforePost(*this);
    const qsizetype storeRow = m_order.storeRow(m_position);
    leaveEditing();
    // The edit may have changed a key field, so the record is sorted in again and stays current at
    // its new position; in natural order the position does not change.
    m_position = m_order.place(storeRow, m_store);
    ++m_changeCount;
    notifyEditing();
    notifyDataSet();
}

void MemoryTable::Cancel() {
    if (!IsEditing())
        return;
    const qsizetype storeRow = m_order.storeRow(m_position);
    if (m_state == TableState::Insert) {
        m_order.rowRemoved(storeRow);
        m_store.removeRow(storeRow);
        m_position = std::min(m_positionBeforeInsert, m_store.rowCount() - 1);
        if (m_position < 0 && !IsEmpty())
            m_position = 0;
        m_bof = m_eof = IsEmpty();
    } else {
        m_store.setRowValues(storeRow, m_valuesBeforeEdit);
    }
    leaveEditing();
    notifyEditing();
    notifyDataSet();
}

void MemoryTable::Delete() {
    checkCanModify();
    // A new record was never posted, so dropping it skips BeforeDelete and leaves the change count
    // alone.
    if (m_state == TableState::Insert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        fail(QStringLiteral("資料表沒有資料，無法刪除"));
    if (BeforeDelete)
        BeforeDelete(*this);
    const bool wasEditing = IsEditing();
    const qsizetype storeRow = m_order.storeRow(m_position);
    leaveEditing();
    m_order.rowRemoved(storeRow);
    m_store.removeRow(storeRow);
    ++m_changeCount;
    // The following record moves into the gap. Deleting the last of 3 at position 2 gives min(2,
    // 1) = 1, and deleting the only record gives -1.
    m_position = std::min(m_position, m_store.rowCount() - 1);
    m_bof = m_eof = IsEmpty();
    if (wasEditing)
        notifyEditing();
    notifyDataSet();
}

void MemoryTable::CheckBrowseMode() {
    if (!IsEditing())
        return;
    if (m_modified)
        Post();
    else
        Cancel();
}

void MemoryTable::leaveEditing() {
    if (Active())
        m_state = TableState::Browse;
    m_modified = false;
    m_valuesBeforeEdit.clear();
    m_positionBeforeInsert = -1;
}

// ---- moving

void MemoryTable::moveTo(qsizetype position, bool bof, bool eof) {
    // Listeners are told even if the position is unchanged, since Bof or Eof may differ. Post,
    // Cancel and Delete set the position without coming here, so they do not call AfterScroll
    // themselves.
    m_position = position;
    m_bof = bof;
    m_eof = eof;
    notifyMoved();
}

void MemoryTable::First() {
    checkActive();
    CheckBrowseMode();
    moveTo(IsEmpty() ? -1 : 0, true, IsEmpty());
}

void MemoryTable::Last() {
    checkActive();
    CheckBrowseMode();
    moveTo(m_store.rowCount() - 1, IsEmpty(), true);
}

void MemoryTable::nextOutOfLine() {
    MoveBy(1);
}

void MemoryTable::Prior() {
    MoveBy(-1);
}

void MemoryTable::MoveBy(qsizetype distance) {
    checkActive();
    CheckBrowseMode();
    if (IsEmpty()) {
        moveTo(-1, true, true);
        return;
    }
    // Computed after CheckBrowseMode, since posting can re-sort the current record. With 3
    // records, moving by 1 from position 1 reaches 2 with Eof still false; one more step gives
    // target 3, stays on 2 and sets Eof, so a loop until Eof visits the last record too.
    const qsizetype target = m_position + distance;
    if (target < 0)
        moveTo(0, true, false);
    else if (target >= m_store.rowCount())
        moveTo(m_store.rowCount() - 1, false, true);
    else
        moveTo(target, false, false);
}

void MemoryTable::SetRecNo(qsizetype recNo) {
    checkActive();
    CheckBrowseMode();
    if (recNo < 1 || recNo > m_store.rowCount())
        fail(QStringLiteral("沒有第 %1 筆資料").arg(recNo));
    moveTo(recNo - 1, false, false);
}

bool MemoryTable::Locate(const QString& fieldName, const FieldValue& value,
                         Qt::CaseSensitivity textCase) {
    checkActive();
    // Runs even if nothing is found, so a failed search can still have posted or dropped an edit.
    CheckBrowseMode();
    const int field = FieldByName(fieldName).Index();
    FieldValue key;
    try {
        key = FieldConversion::fitKey(m_fields[std::size_t(field)], value);
    } catch (const DataSetError&) {
        return false; // a key the field cannot hold matches no record
    }
    const Column& column = m_store.column(field);
    qsizetype found = -1;
    // In natural order a store row is its own position, so the column can be searched directly.
    // Under an index the walk goes by position, so that the first match in sorted order wins, not
    // the first in the store.
    if (m_order.isNatural()) {
        found = column.indexOf(key, textCase);
    } else {
        for (qsizetype position = 0; position < m_store.rowCount() && found < 0; ++position)
            if (column.equals(m_order.storeRow(position), key, textCase))
                found = position;
    }
    if (found < 0)
        return false;
    moveTo(found, false, false);
    return true;
}

Bookmark MemoryTable::GetBookmark() const {
    return BookmarkAt(m_position);
}

Bookmark MemoryTable::BookmarkAt(qsizetype position) const {
    if (position < 0 || position >= m_store.rowCount())
        return {};
    // The record id is kept, not the row, because inserts and deletes renumber rows.
    return Bookmark(m_store.recordId(m_order.storeRow(position)));
}

bool MemoryTable::BookmarkValid(Bookmark bookmark) const {
    return !bookmark.isEmpty() && m_store.rowOfId(bookmark.recordId()) >= 0;
}

void MemoryTable::GotoBookmark(Bookmark bookmark) {
    checkActive();
    CheckBrowseMode();
    // Looked up only now, since CheckBrowseMode may have removed an untouched new record and
    // shifted the rows.
    const qsizetype storeRow = bookmark.isEmpty() ? -1 : m_store.rowOfId(bookmark.recordId());
    if (storeRow < 0)
        fail(QStringLiteral("書籤所指的資料已不存在"));
    moveTo(m_order.positionOf(storeRow), false, false);
}

void MemoryTable::Refresh() {
    checkActive();
    CheckBrowseMode();
    notifyDataSet();
}

FieldValue MemoryTable::MaxValue(const QString& fieldName) const {
    const int field = FieldIndex(fieldName);
    if (field < 0)
        fail(QStringLiteral("找不到欄位 %1").arg(fieldName));
    const Column& column = m_store.column(field);
    // Holds a row, not a value, so only the winner is read out. Nulls are skipped and the first of
    // equal maxima is kept; an empty or all-null column gives a null value.
    qsizetype maximum = -1;
    for (qsizetype row = 0; row < m_store.rowCount(); ++row)
        if (!column.isNull(row) && (maximum < 0 || column.compare(row, maximum) > 0))
            maximum = row;
    return maximum < 0 ? FieldValue() : column.value(maximum);
}

// ---- ordering

std::vector<RecordOrder::Key> MemoryTable::keysFor(const QStringList& fields,
                                                   const QStringList& descending) const {
    std::vector<RecordOrder::Key> keys;
    for (const QString& name : fields) {
        const int field = FieldIndex(name);
        if (field < 0)
            fail(QStringLiteral("找不到欄位 %1").arg(name));
        keys.push_back({field, descending.contains(name, Qt::CaseInsensitive)});
    }
    return keys;
}

void MemoryTable::SetIndexName(const QString& name) {
    // Keys are resolved before any member changes, so an unknown index or field throws with the
    // old order and name intact.
    std::vector<RecordOrder::Key> keys;
    if (!name.isEmpty()) {
        const IndexDef* def = m_indexDefs.Find(name);
        if (def == nullptr)
            fail(QStringLiteral("找不到索引 %1").arg(name));
        keys = keysFor(def->fields, def->descendingFields);
    }
    m_indexName = name;
    m_indexFieldNames.clear();
    applyOrder(std::move(keys));
}

void MemoryTable::SetIndexFieldNames(const QString& names) {
    std::vector<RecordOrder::Key> keys = keysFor(IndexDefs::splitFieldNames(names), {});
    m_indexFieldNames = names;
    m_indexName.clear();
    applyOrder(std::move(keys));
}

QStringList MemoryTable::CurrentIndexFields() const {
    QStringList names;
    for (const RecordOrder::Key& key : m_order.keys())
        names.append(m_fields[std::size_t(key.field)].name());
    return names;
}

void MemoryTable::applyOrder(std::vector<RecordOrder::Key> keys) {
    if (!Active()) {
        m_order.setKeys(std::move(keys), m_store);
        return;
    }
    CheckBrowseMode();
    // Sorting changes positions but not store rows, so the row identifies the current record
    // across setKeys. It is taken after CheckBrowseMode, which may change both.
    const qsizetype storeRow = m_position < 0 ? -1 : m_order.storeRow(m_position);
    m_order.setKeys(std::move(keys), m_store);
    if (storeRow >= 0)
        m_position = m_order.positionOf(storeRow);
    notifyDataSet();
}

// ---- notifications

void MemoryTable::DisableControls() {
    if (m_disableCount++ == 0)
        m_stateWhenDisabled = m_state;
}

void MemoryTable::EnableControls() {
    // Surplus calls are ignored, and of nested ones only the outermost goes on. The state is then
    // compared with the one saved by the first DisableControls: a table opened meanwhile emits
    // activeChanged alone, one that went from Browse to Edit emits editingChanged and then
    // dataSetChanged.
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    const bool wasActive = m_stateWhenDisabled != TableState::Inactive;
    if (wasActive != Active())
        emit activeChanged();
    else if (m_stateWhenDisabled != m_state)
        emit editingChanged();
    if (wasActive && Active())
        emit dataSetChanged();
}

int MemoryTable::noticeOf(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&MemoryTable::activeChanged))
        return ActiveNotice;
    if (signal == QMetaMethod::fromSignal(&MemoryTable::dataSetChanged))
        return DataSetNotice;
    if (signal == QMetaMethod::fromSignal(&MemoryTable::editingChanged))
        return EditingNotice;
    if (signal == QMetaMethod::fromSignal(&MemoryTable::recordMoved))
        return MovedNotice;
    if (signal == QMetaMethod::fromSignal(&MemoryTable::recordChanged))
        return RecordNotice;
    return -1;
}

// Both are called with Qt's connection lock held: they must not ask Qt about connections.
void MemoryTable::connectNotify(const QMetaMethod& signal) {
    if (const int notice = noticeOf(signal); notice >= 0)
        ++m_receivers[std::size_t(notice)];
}

void MemoryTable::disconnectNotify(const QMetaMethod& signal) {
    if (const int notice = noticeOf(signal); notice >= 0 && m_receivers[std::size_t(notice)] > 0)
        --m_receivers[std::size_t(notice)];
}

void MemoryTable::notifyActive() {
    if (received(ActiveNotice) && !ControlsDisabled())
        emit activeChanged();
}

void MemoryTable::notifyDataSet() {
    if (received(DataSetNotice) && !ControlsDisabled())
        emit dataSetChanged();
}

void MemoryTable::notifyEditing() {
    if (received(EditingNotice) && !ControlsDisabled())
        emit editingChanged();
}

void MemoryTable::notifyMoved() {
    if (received(MovedNotice) && !ControlsDisabled())
        emit recordMoved();
    if (AfterScroll) {
        // A copy: the hook may hand the table another hook while it runs.
        const TableHook hook = AfterScroll;
        hook(*this);
    }
}

void MemoryTable::notifyRecord(int field) {
    if (received(RecordNotice) && !ControlsDisabled())
        emit recordChanged(field);
}
