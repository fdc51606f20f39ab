/*
 * Answers item views straight from a MemoryTable, keeping only the list of chosen fields. Column
 * numbers pass through fieldOfColumn() before a field is read or written, so a missing field gives
 * an empty cell, an empty header and a cell that cannot be edited. Changes come back through the
 * table's signals: activation and data set changes reset the whole model, while a changed record
 * refreshes just the cells of that field.
 */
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

void TableModel::setColumnFields(std::vector<int> fields) {
    // The list decides columnCount(), so it changes inside the reset, where views expect the shape
    // to move.
    beginResetModel();
    m_columnFields = std::move(fields);
    endResetModel();
}

int TableModel::fieldOfColumn(int column) const {
    if (column < 0 || column >= columnCount())
        return -1;
    const int field = m_columnFields.empty() ? column : m_columnFields[std::size_t(column)];
    // With fields {4, 0} chosen on a table of three fields, column 1 shows field 0 and column 0
    // gives -1.
    return field < m_table.FieldCount() ? field : -1;
}

void TableModel::currentRecordChanged(int field) {
    const int row = int(m_table.RecNo() - 1);
    // The loop goes on after a match, since the chosen fields may name one field twice.
    for (int column = 0; column < columnCount(); ++column) {
        if (fieldOfColumn(column) != field)
            continue;
        const QModelIndex cell = index(row, column);
        emit dataChanged(cell, cell);
    }
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_table.Active() ? 0 : int(m_table.RecordCount());
}

int TableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return m_columnFields.empty() ? m_table.FieldCount() : int(m_columnFields.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    // An invalid index has column -1, which maps to field -1, so this may run before the validity
    // test.
    const int field = fieldOfColumn(index.column());
    if (!index.isValid() || index.row() >= rowCount() || field < 0)
        return {};
    if (role == Qt::EditRole)
        return m_table.ValueAtPosition(index.row(), field).toVariant();
    if (role != Qt::DisplayRole)
        return {};
    return m_table.FieldAtPosition(field, index.row()).DisplayText();
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const int field = fieldOfColumn(section);
    return field < 0 ? QVariant() : QVariant(m_table.FieldDefAt(field).title());
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && m_table.CanModify() && fieldOfColumn(index.column()) >= 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int field = fieldOfColumn(index.column());
    if (!index.isValid() || role != Qt::EditRole || !m_table.CanModify() || field < 0)
        return false;
    try {
        // The edit goes to the table's current record, so the move comes first. Rows count from 0
        // and record numbers from 1: row 4 is record 5.
        if (m_table.RecNo() - 1 != index.row())
            m_table.SetRecNo(index.row() + 1);
        m_table.Edit();
        m_table.Fields(field).SetText(value.toString());
        return true;
    } catch (const DataSetError& error) {
        emit valueRefused(error.message());
        return false;
    }
}
