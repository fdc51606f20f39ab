#pragma once

#include <QMap>
#include <QStringList>
#include <QStyledItemDelegate>

// In-place editing of the grid's cells as text, starting from the cell's shown text: an
// editable drop-down with the column's choices where it offers a pick list, a line editor
// elsewhere. The table's own entry conversion checks what was typed, so a factor keeps every
// digit the clerk typed (a spin box would round it to its decimals).
class PickListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit PickListDelegate(QObject* parent = nullptr);

    void setPickList(int column, const QStringList& choices) { m_pickLists[column] = choices; }
    QStringList pickList(int column) const { return m_pickLists.value(column); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    QMap<int, QStringList> m_pickLists;
};
