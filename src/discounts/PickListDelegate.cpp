#include "discounts/PickListDelegate.h"

#include <QComboBox>

PickListDelegate::PickListDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

QWidget* PickListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    if (!m_pickLists.contains(index.column()))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* editor = new QComboBox(parent);
    editor->setEditable(true);
    editor->addItems(m_pickLists.value(index.column()));
    return editor;
}

void PickListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* choices = qobject_cast<QComboBox*>(editor))
        choices->setCurrentText(index.data(Qt::DisplayRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void PickListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* choices = qobject_cast<QComboBox*>(editor))
        model->setData(index, choices->currentText(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}
