#pragma once

#include "platform/dataset/FieldType.h"
#include "platform/dataset/FieldValue.h"

#include <QString>
#include <functional>

class Field;

// A declared field of a table: name, title, kind and, for texts, the width, together with the
// field's own hooks. A hook raises DataSetError to refuse.
class FieldDef {
public:
    using ValidateHook = std::function<void(Field& field, const FieldValue& newValue)>;
    using ChangeHook = std::function<void(Field& field)>;
    using GetTextHook = std::function<QString(const Field& field)>;
    using SetTextHook = std::function<void(Field& field, const QString& text)>;

    FieldDef(QString name, FieldType type, QString title = {});
    // A text field; width 0 means no limit.
    static FieldDef text(QString name, int width, TextWidthUnit unit = TextWidthUnit::Big5Bytes,
                         QString title = {});

    const QString& name() const { return m_name; }
    // The title shown above the field's column: the declared title, else the name.
    const QString& title() const { return m_title.isEmpty() ? m_name : m_title; }
    FieldType type() const { return m_type; }
    int width() const { return m_width; }
    TextWidthUnit widthUnit() const { return m_widthUnit; }
    bool isText() const { return m_type == FieldType::Text; }
    bool hasTextHooks() const { return bool(OnGetText) || bool(OnSetText); }

    void setTitle(QString title) { m_title = std::move(title); }
    // The input mask an editor of the field gets (QLineEdit's mask syntax); empty for none.
    const QString& editMask() const { return m_editMask; }
    void setEditMask(QString mask) { m_editMask = std::move(mask); }

    // Before a new value is stored; the field still holds the old one.
    ValidateHook OnValidate;
    // After a new value was stored.
    ChangeHook OnChange;
    // The text shown for the value, in place of the plain text.
    GetTextHook OnGetText;
    // Stores the value for a text the clerk entered, in place of the plain conversion.
    SetTextHook OnSetText;

private:
    QString m_name;
    QString m_title;
    QString m_editMask;
    FieldType m_type;
    int m_width = 0;
    TextWidthUnit m_widthUnit = TextWidthUnit::Big5Bytes;
};
