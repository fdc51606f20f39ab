#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// Rows of texts under fixed column titles, read-only. New rows replace the old ones whole and
// leave no cell current: a row chosen before may be another record now.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TextTableModel(QStringList headers, QObject* parent = nullptr);

    void setRows(QList<QStringList> rows);
    // The text at a cell; empty beyond a row's texts.
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
};
