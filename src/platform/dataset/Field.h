#pragma once

#include "platform/dataset/FieldDef.h"
#include "platform/dataset/FieldValue.h"

#include <QDateTime>
#include <QString>

class MemoryTable;

// A field of a table as seen on its current record (or, for views that draw every row, on a record
// at a given position): read, write, and the texts shown and entered. Writes always go to the
// current record. A light handle, valid as long as the table's field definitions are.
class Field {
public:
    Field(MemoryTable& table, int index, qsizetype position = -1)
        : m_table(&table)
        , m_index(index)
        , m_position(position) {}

    int Index() const { return m_index; }
    MemoryTable& DataSet() const { return *m_table; }
    FieldDef& Definition() const;
    const QString& FieldName() const { return Definition().name(); }
    const QString& DisplayLabel() const { return Definition().title(); }
    FieldType DataType() const { return Definition().type(); }

    const FieldValue& Value() const;
    bool IsNull() const { return Value().isNull(); }
    qint64 AsInteger() const { return Value().toInteger(); }
    double AsFloat() const { return Value().toFloat(); }
    bool AsBoolean() const { return Value().toBool(); }
    QDateTime AsDateTime() const { return Value().toDateTime(); }
    // The value as plain text, also what an editor starts from.
    QString AsString() const { return Value().toText(); }
    // The text shown to the clerk: the field's own get-text hook, else the plain text.
    QString DisplayText() const;

    void SetValue(const FieldValue& value);
    void Clear() { SetValue(FieldValue()); }
    // Stores what the clerk entered: the field's own set-text hook, else the plain conversion.
    void SetText(const QString& text);

private:
    MemoryTable* m_table;
    int m_index;
    qsizetype m_position; // -1: the current record
};
