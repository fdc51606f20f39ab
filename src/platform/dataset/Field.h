#pragma once

#include "platform/dataset/Column.h"
#include "platform/dataset/FieldDef.h"
#include "platform/dataset/FieldValue.h"
#include "platform/dataset/RecordOrder.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

class MemoryTable;

// A field of a table as seen on its current record (or, for views that draw every row, on a record
// at a given position): read, write, and the texts shown and entered. Writes always go to the
// current record. A light handle that the table hands out, valid as long as the table and its
// field definitions are; reads are inline because whole tables are walked with them.
class Field {
public:
    int Index() const { return m_index; }
    MemoryTable& DataSet() const { return *m_table; }
    FieldDef& Definition() const;
    const QString& FieldName() const { return Definition().name(); }
    const QString& DisplayLabel() const { return Definition().title(); }
    FieldType DataType() const { return Definition().type(); }

    FieldValue Value() const {
        const qsizetype row = storeRow();
        return row < 0 ? FieldValue() : column().value(row);
    }
    bool IsNull() const {
        const qsizetype row = storeRow();
        return row < 0 || column().isNull(row);
    }
    qint64 AsInteger() const {
        const qsizetype row = storeRow();
        return row < 0 ? 0 : column().integer(row);
    }
    double AsFloat() const {
        const qsizetype row = storeRow();
        return row < 0 ? 0 : column().real(row);
    }
    bool AsBoolean() const {
        const qsizetype row = storeRow();
        return row >= 0 && column().flag(row);
    }
    QDateTime AsDateTime() const { return Value().toDateTime(); }
    // The value as plain text, also what an editor starts from.
    QString AsString() const {
        const qsizetype row = storeRow();
        return row < 0 ? QString() : column().text(row);
    }
    // A text field's stored text without a copy, valid until the record changes; fields of other
    // kinds give an empty view (read them with AsString).
    QStringView StoredText() const {
        const qsizetype row = storeRow();
        const QString* text = row < 0 ? nullptr : column().storedText(row);
        return text == nullptr ? QStringView() : QStringView(*text);
    }
    // The text shown to the clerk: the field's own get-text hook, else the plain text.
    QString DisplayText() const;

    void SetValue(const FieldValue& value);
    void Clear() { SetValue(FieldValue()); }
    // Stores what the clerk entered: the field's own set-text hook, else the plain conversion.
    void SetText(const QString& text);

private:
    friend class MemoryTable;
    Field(MemoryTable& table, const Column* column, const RecordOrder& order,
          const qsizetype& currentPosition, int index, qsizetype position)
        : m_table(&table)
        , m_column(column)
        , m_order(&order)
        , m_currentPosition(&currentPosition)
        , m_index(index)
        , m_position(position) {}

    const Column& column() const { return *m_column; }
    // The store row read: the current record's, or the pinned position's; -1 when there is none.
    qsizetype storeRow() const {
        qsizetype position = m_position;
        if (position < 0) [[likely]] // the current record, what walks read
            position = *m_currentPosition;
        return position < 0 ? -1 : m_order->storeRow(position);
    }

    MemoryTable* m_table;
    // Kept rather than looked up on every read: a column stays put while the field exists.
    const Column* m_column;
    const RecordOrder* m_order;
    const qsizetype* m_currentPosition;
    int m_index;
    qsizetype m_position; // -1: the current record
};
