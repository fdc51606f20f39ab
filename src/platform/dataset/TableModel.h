#pragma once

#include <QAbstractTableModel>
#include <vector>

class MemoryTable;

// A table as rows and columns for item views: one row per record in the table's order, one column
// per field (or per chosen field, in the chosen order), titles as headers. Display shows a
// field's display text, editing goes through its entry text on the table's current record.
class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TableModel(MemoryTable& table, QObject* parent = nullptr);

    MemoryTable& table() const { return m_table; }
    // The fields shown, column by column; empty shows every field in the table's order.
    void setColumnFields(std::vector<int> fields);
    // The field a column shows; -1 when there is no such column or field.
    int fieldOfColumn(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Moves to the row, starts editing and stores the text; a refusal leaves the value and is
    // reported through valueRefused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void valueRefused(const QString& message);

private:
    void reset();
    void currentRecordChanged(int field);

    MemoryTable& m_table;
    std::vector<int> m_columnFields;
};
