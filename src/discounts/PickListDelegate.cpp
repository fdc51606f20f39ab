/*
 * Gives a grid cell its editor, fills it and writes the result back. createEditor decides by
 * column between a combo box and a line edit; the other two methods recognise that choice by
 * casting the widget, so they need no second look at the pick lists.
 */
#include "discounts/PickListDelegate.h"

#include <QComboBox>
#include <QLineEdit>

PickListDelegate::PickListDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

QWidget* PickListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    if (!m_pickLists.contains(index.column()))
        return new QLineEdit(parent);
    auto* editor = new QComboBox(parent);
    // Editable, so that text outside the choices can be typed and setCurrentText can show a cell
    // value the list does not hold.
    editor->setEditable(true);
    editor->addItems(m_pickLists.value(index.column()));
    return editor;
}

void PickListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString shown = index.data(Qt::DisplayRole).toString();
    if (auto* choices = qobject_cast<QComboBox*>(editor))
        choices->setCurrentText(shown);
    else if (auto* text = qobject_cast<QLineEdit*>(editor))
        text->setText(shown);
}

void PickListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* choices = qobject_cast<QComboBox*>(editor))
        model->setData(index, choices->currentText(), Qt::EditRole);
    else if (auto* text = qobject_cast<QLineEdit*>(editor))
        model->setData(index, text->text(), Qt::EditRole);
}
