#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

class TGTIDBGrid;

// Draws the data grid's cells (check boxes, masked and plain texts, the row colours and the
// raised edge) and runs its in-place editor: what the editor starts from, the keys it takes and
// the text it hands back. Reads every value straight from the grid's table.
class GridCellPainter : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GridCellPainter(TGTIDBGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // The editor open now, if any.
    QWidget* openEditor() const { return m_openEditor; }
    // The field's text as a cell shows it before masking: its edit text, or the whole text of a
    // field that shows "(memo)".
    QString cellText(int dataColumn, qsizetype position) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Colours;
    Colours coloursOf(const QStyleOptionViewItem& option, const QModelIndex& index,
                      bool checkBox) const;
    void paintCheckBox(QPainter& painter, const QRect& cell, bool ticked, qsizetype recordNumber,
                       const QFont& font) const;
    void paintText(QPainter& painter, const QRect& cell, const QString& text,
                   Qt::Alignment alignment, const QFont& font) const;
    void paintRaisedEdge(QPainter& painter, const QRect& cell) const;
    void paintLines(QPainter& painter, const QRect& cell) const;
    QString editorText(const QModelIndex& index) const;

    TGTIDBGrid& m_grid;
    mutable QPointer<QLineEdit> m_openEditor;
};
