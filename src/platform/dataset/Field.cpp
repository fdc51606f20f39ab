/*
 * Field's access to its table: definitions and writes are reached through MemoryTable by field
 * index, and a definition's text hooks, where set, replace the plain reading or storing of text.
 */
#include "platform/dataset/Field.h"

#include "platform/dataset/MemoryTable.h"

FieldDef& Field::Definition() const {
    return m_table->FieldDefAt(m_index);
}

QString Field::DisplayText() const {
    const FieldDef& def = Definition();
    return def.OnGetText ? def.OnGetText(*this) : AsString();
}

void Field::SetValue(const FieldValue& value) {
    m_table->SetValueAt(m_index, value);
}

void Field::SetText(const QString& text) {
    const FieldDef& def = Definition();
    if (def.OnSetText) {
        Field current = m_table->Fields(m_index);
        def.OnSetText(current, text);
    } else {
        SetValue(text);
    }
}
