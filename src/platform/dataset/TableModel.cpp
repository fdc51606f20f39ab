#include "platform/dataset/TableModel.h"

#include "platform/dataset/DataSetError.h"
#include "platform/dataset/MemoryTable.h"

TableModel::TableModel(MemoryTable& table, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(table) {
    connect(&table, &MemoryTable::activeChanged, this, &TableModel::reset);
    connect(&table, &MemoryTable::dataSetChanged, this, &TableModel::reset);
    connect(&table, &MemoryTable::recordChanged, this, &TableModel::currentRecordChanged);
}

void TableModel::reset() {
    beginResetModel();
    endResetModel();
}

void TableModel::currentRecordChanged(int field) {
    const QModelIndex cell = index(int(m_table.RecNo() - 1), field);
    emit dataChanged(cell, cell);
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_table.Active() ? 0 : int(m_table.RecordCount());
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_table.FieldCount();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FieldValue value = m_table.ValueAtPosition(index.row(), index.column());
    if (role == Qt::EditRole)
        return value.toVariant();
    if (role != Qt::DisplayRole)
        return {};
    return m_table.FieldAtPosition(index.column(), index.row()).DisplayText();
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_table.FieldCount())
        return {};
    return m_table.FieldDefAt(section).title();
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && m_table.CanModify())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !m_table.CanModify())
        return false;
    try {
        if (m_table.RecNo() - 1 != index.row())
            m_table.SetRecNo(index.row() + 1);
        m_table.Edit();
        m_table.Fields(index.column()).SetText(value.toString());
        return true;
    } catch (const DataSetError& error) {
        emit valueRefused(error.message());
        return false;
    }
}
