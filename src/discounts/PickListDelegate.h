#pragma once

#include <QMap>
#include <QStringList>
#include <QStyledItemDelegate>

// In-place editing of grid columns that offer a pick list: an editable drop-down with the column's
// choices, starting from the cell's shown text. Other columns edit as usual.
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
