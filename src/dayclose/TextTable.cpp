/*
 * Wraps a table view around its own text model, so callers work with rows and columns of strings
 * and not with model indexes.
 */
#include "dayclose/TextTable.h"

#include "dayclose/TextTableModel.h"

#include <QHeaderView>

TextTable::TextTable(const QStringList& headers, QWidget* parent)
    : QTableView(parent)
    , m_model(new TextTableModel(headers, this)) {
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Together with whole-row selection this leaves at most one record chosen.
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

// The model is reset, so currentRow gives -1 until a cell is made current again.
void TextTable::setRows(QList<QStringList> rows) {
    m_model->setRows(std::move(rows));
}

int TextTable::rowCount() const {
    return m_model->rowCount();
}

int TextTable::columnCount() const {
    return m_model->columnCount();
}

QString TextTable::text(int row, int column) const {
    return m_model->text(row, column);
}

int TextTable::currentRow() const {
    return currentIndex().row();
}

void TextTable::setCurrentCell(int row, int column) {
    setCurrentIndex(m_model->index(row, column));
}
