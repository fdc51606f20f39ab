/*
 * Holds the table's texts and answers the view's questions about them; a change of rows goes
 * through a model reset.
 */
#include "dayclose/TextTableModel.h"

TextTableModel::TextTableModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers)) {}

void TextTableModel::setRows(QList<QStringList> rows) {
    // The swap must stay between these two calls, or the view would keep indexes into the old
    // rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString TextTableModel::text(int row, int column) const {
    if (row < 0 || row >= m_rows.size())
        return {};
    // value() gives an empty string when the row is shorter than the header.
    return m_rows.at(row).value(column);
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return text(index.row(), index.column());
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= m_headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_headers.at(section);
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex& index) const {
    // Without the editable flag no cell can be edited, whatever the view's settings.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
