#pragma once

#include "platform/dataset/Bookmark.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDef.h"
#include "platform/dataset/IndexDefs.h"
#include "platform/dataset/RecordOrder.h"
#include "platform/dataset/RecordStore.h"

#include <QObject>
#include <array>
#include <functional>
#include <vector>

enum class TableState { Inactive, Browse, Edit, Insert };

// Which of the two kinds of table of the original platform a list stands for. A client dataset
// names the fields of its current index and shows the order it is sorted by in a grid's titles;
// a memory table sorts the same way but does neither.
enum class TableKind { ClientDataSet, MemTable };

// The in-memory table every list of the program lives in: declared fields, records in an order
// given by an index, a current record, editing with cancel, hooks that may refuse, bookmarks, and
// the notifications that bound controls follow. Refusals raise DataSetError.
class MemoryTable : public QObject {
    Q_OBJECT

public:
    using TableHook = std::function<void(MemoryTable& table)>;

    explicit MemoryTable(const QString& name = {}, QObject* parent = nullptr);

    // Fields: declared while the table is closed.
    void AddField(FieldDef def);
    void ClearFields();
    int FieldCount() const { return int(m_fields.size()); }
    FieldDef& FieldDefAt(int index) { return m_fields[std::size_t(index)]; }
    const FieldDef& FieldDefAt(int index) const { return m_fields[std::size_t(index)]; }
    // -1 when the table has no such field; letter case is ignored.
    int FieldIndex(const QString& name) const;
    Field FieldByName(const QString& name);
    Field Fields(int index) { return FieldAtPosition(index, -1); }
    // A field read on the record at a position in order (-1: the current record).
    Field FieldAtPosition(int index, qsizetype position) {
        return Field(*this, m_store.columnOrNull(index), m_order, m_position, index, position);
    }

    // Opening and emptying. CreateDataSet on an open table empties it.
    void CreateDataSet();
    void Close();
    void EmptyDataSet();
    bool Active() const { return m_state != TableState::Inactive; }
    TableState State() const { return m_state; }
    bool IsEditing() const { return m_state == TableState::Edit || m_state == TableState::Insert; }
    bool Modified() const { return m_modified; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    TableKind Kind() const { return m_kind; }
    void SetKind(TableKind kind) { m_kind = kind; }
    bool CanModify() const { return Active() && !m_readOnly; }

    // Editing. Append and Insert start a new record (at the end, before the current one); Edit
    // on an empty table appends. Post stores and Cancel drops the edit; both do nothing while
    // browsing. Delete removes the current record, or drops a new one.
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Stores a changed edit, drops an unchanged one: what every move does first.
    void CheckBrowseMode();

    // The current record's values.
    FieldValue ValueAt(int field) const {
        return m_position < 0 ? FieldValue() : ValueAtPosition(m_position, field);
    }
    void SetValueAt(int field, const FieldValue& value);

    // Moving. Bof and Eof are set by First and Last and when a move runs past an end.
    void First();
    void Last();
    void Next() {
        // The common step of a walk, kept inline: browsing, not on the last record, nobody
        // following the moves. Every other step leaves through one cold call, so that the
        // caller's loop holds no call it expects to make and keeps its sums in registers.
        if (m_state == TableState::Browse && m_position + 1 < m_store.rowCount() &&
            !received(MovedNotice) && !AfterScroll) [[likely]] {
            ++m_position;
            m_bof = m_eof = false;
        } else {
            nextOutOfLine();
        }
    }
    void Prior();
    void MoveBy(qsizetype distance);
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    bool IsEmpty() const { return m_store.rowCount() == 0; }
    qsizetype RecordCount() const { return m_store.rowCount(); }
    // 1-based position of the current record in the table's order; 0 when empty.
    qsizetype RecNo() const { return m_position + 1; }
    void SetRecNo(qsizetype recNo);
    // Makes the first record (in order) whose field equals the value current.
    bool Locate(const QString& fieldName, const FieldValue& value,
                Qt::CaseSensitivity textCase = Qt::CaseSensitive);
    Bookmark GetBookmark() const;
    // The bookmark of the record at a position in order, without moving.
    Bookmark BookmarkAt(qsizetype position) const;
    bool BookmarkValid(Bookmark bookmark) const;
    void GotoBookmark(Bookmark bookmark);
    void Refresh();

    // Reads a value at a position in order without moving (for views over the table).
    FieldValue ValueAtPosition(qsizetype position, int field) const {
        return m_store.value(m_order.storeRow(position), field);
    }
    // The column of a field and the row of a position in it, for quick reads.
    const Column& ColumnOf(int field) const { return m_store.column(field); }
    qsizetype StoreRow(qsizetype position) const { return m_order.storeRow(position); }
    FieldValue MaxValue(const QString& fieldName) const;

    // Ordering: a named index definition, or field names separated by ";". Setting one clears the
    // other; empty names give the natural order. The current record stays current.
    IndexDefs& GetIndexDefs() { return m_indexDefs; }
    const QString& IndexName() const { return m_indexName; }
    void SetIndexName(const QString& name);
    const QString& IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& names);
    // Names of the fields that order the records now.
    QStringList CurrentIndexFields() const;

    // Changes stored since the last load: every post and delete counts.
    int ChangeCount() const { return m_changeCount; }
    void MergeChangeLog() { m_changeCount = 0; }

    // No notifications while disabled (nested); one data-changed notification when enabled again.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    TableHook BeforePost;
    TableHook BeforeDelete;
    TableHook OnNewRecord;
    // After every move to a record, also while controls are disabled (a walk calls it per step).
    TableHook AfterScroll;

signals:
    void activeChanged();
    // Records, their order or their number changed: views redraw everything.
    void dataSetChanged();
    // Editing started or ended.
    void editingChanged();
    // The current record, Bof or Eof changed.
    void recordMoved();
    // A value of the current record changed.
    void recordChanged(int field);

protected:
    // Track which notifications have receivers: a walk or a fill emits nothing to nobody.
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    enum Notification { ActiveNotice, DataSetNotice, EditingNotice, MovedNotice, RecordNotice };
    // Which notification a signal is; -1 for any other.
    static int noticeOf(const QMetaMethod& signal);
    bool received(Notification notice) const { return m_receivers[notice] > 0; }

    void checkActive() const;
    void checkCanModify() const;
    [[noreturn]] void fail(const QString& message) const;
    void startNewRecord(qsizetype storeRow, qsizetype position);
    void applyOrder(std::vector<RecordOrder::Key> keys);
    std::vector<RecordOrder::Key> keysFor(const QStringList& fields,
                                          const QStringList& descending) const;
    void leaveEditing();
    void moveTo(qsizetype position, bool bof, bool eof);
    // The step past the last record, while editing, or with moves followed.
    Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void nextOutOfLine();

    void notifyActive();
    void notifyDataSet();
    void notifyEditing();
    void notifyMoved();
    void notifyRecord(int field);

    std::vector<FieldDef> m_fields;
    RecordStore m_store;
    RecordOrder m_order;
    IndexDefs m_indexDefs;
    QString m_indexName;
    QString m_indexFieldNames;

    TableState m_state = TableState::Inactive;
    qsizetype m_position = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_readOnly = false;
    TableKind m_kind = TableKind::ClientDataSet;
    bool m_modified = false;
    std::vector<FieldValue> m_valuesBeforeEdit;
    qsizetype m_positionBeforeInsert = -1;
    int m_changeCount = 0;
    int m_disableCount = 0;
    TableState m_stateWhenDisabled = TableState::Inactive;
    // Receivers per notification, counted as they connect and disconnect. Qt reports one
    // disconnection for several connections removed at once, so a count may stay above the
    // truth (the signal is still emitted, to nobody), never below it.
    std::array<int, RecordNotice + 1> m_receivers{};
};
