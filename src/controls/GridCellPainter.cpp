/*
 * Turns the records behind the grid into painted cells and runs the line edit opened over one of
 * them. Painting picks a background alone, a check box or a text, with the colours settled first
 * and the lines or edge drawn last, over the fill. Editing goes from createEditor to setEditorData
 * to setModelData; the last two share the start text kept on the editor, which is how an untouched
 * editor is recognised. Key presses pass through eventFilter meanwhile. Model rows count from 0
 * and record numbers from 1, so the code converts between them.
 */
#include "controls/GridCellPainter.h"

#include "controls/GTIDBGrid.h"
#include "controls/GridCellText.h"
#include "platform/dataset/MemoryTable.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

// The property on an editor that keeps the text it started from.
constexpr char kStartText[] = "kestrumStartText";

// Right and bottom edges past the cell, as the grid's drawing rules count them.
int rightOf(const QRect& cell) {
    // QRect::right() is the last pixel inside, so a cell starting at 0 with width 100 gives 99
    // there and 100 here.
    return cell.right() + 1;
}
int bottomOf(const QRect& cell) {
    return cell.bottom() + 1;
}

} // namespace

struct GridCellPainter::Colours {
    QColor text;
    QColor background;
};

GridCellPainter::GridCellPainter(TGTIDBGrid& grid)
    : QStyledItemDelegate(&grid)
    , m_grid(grid) {}

// Needs a table and a column bound to a field, as neither is checked here; paint and setEditorData
// test the field number before they get this far. The placeholder is matched without regard to
// case, and only then is AsString read in place of the display text.
QString GridCellPainter::cellText(int dataColumn, qsizetype position) const {
    MemoryTable& table = *m_grid.DataSet();
    const Field field = table.FieldAtPosition(m_grid.fieldOfColumn(dataColumn), position);
    const QString text = field.DisplayText();
    return text.compare(QLatin1String("(memo)"), Qt::CaseInsensitive) == 0 ? field.AsString()
                                                                           : text;
}

// Settles both colours by precedence. For the text, white on a selected or marked row comes before
// the second colour of even records, then the column's own colour. For the background, a marked
// row comes before the current record's colour, which in turn may replace the highlight or the
// column's colour.
GridCellPainter::Colours GridCellPainter::coloursOf(const QStyleOptionViewItem& option,
                                                    const QModelIndex& index, bool checkBox) const {
    const TGTIDBGridColumn& column = m_grid.column(index.column());
    const QPalette& palette = m_grid.palette();
    const QColor columnColour = column.Color.isValid() ? column.Color : m_grid.Color();
    const bool focused = m_grid.hasFocus();
    // With dgRowSelect every cell of the current row counts as current, otherwise just the one
    // cell.
    const bool current =
        index == m_grid.currentIndex() ||
        ((m_grid.Options() & dgRowSelect) && index.row() == m_grid.currentIndex().row());
    // Cells of the frozen view never take the highlight, and elsewhere it disappears with the
    // focus unless dgAlwaysShowSelection is set.
    const bool selected = !m_grid.isFrozenView(option.widget) && current &&
                          (focused || (m_grid.Options() & dgAlwaysShowSelection));
    const bool inSelection = m_grid.isSelectedRow(index.row());
    const qsizetype recordNumber = index.row() + 1;

    Colours colours{column.FontColor.isValid() ? column.FontColor : palette.color(QPalette::Text),
                    selected ? palette.color(QPalette::Highlight) : columnColour};
    // An alternate colour equal to the palette's window text counts as none. Row 1 is record 2, so
    // it is the first row to take the alternate.
    const QColor alternate = m_grid.n2Color();
    if (selected || inSelection)
        colours.text = Qt::white;
    else if (alternate.isValid() && alternate != palette.color(QPalette::WindowText) &&
             recordNumber % 2 == 0)
        colours.text = alternate;

    // RecNo counts from 1, so record 5 is matched by row 4. This follows the table's position,
    // whereas the selected test above follows the view's current index.
    const bool currentRecord = index.row() == m_grid.DataSet()->RecNo() - 1;
    // A highlighted text cell normally differs from columnColour and so keeps its highlight, while
    // a check box cell skips that comparison and turns to the active colour once the grid loses
    // focus.
    if (inSelection)
        colours.background = m_grid.nSelectC();
    else if (currentRecord && m_grid.Color() != m_grid.nActiveC() && (!selected || !focused) &&
             (checkBox || columnColour == colours.background))
        colours.background = m_grid.nActiveC();
    return colours;
}

void GridCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QRect& cell = option.rect;
    const int dataColumn = index.column();
    const TGTIDBGridColumn& column = m_grid.column(dataColumn);
    const bool fixed = m_grid.isFrozenView(option.widget);
    const QFont font = column.Font.value_or(m_grid.font());
    // Pen, font and clip change below, so each way out of this method has to reach a matching
    // restore.
    painter->save();
    if (!m_grid.showsCellTexts() || m_grid.fieldOfColumn(dataColumn) < 0) {
        // Without both line kinds the grid shows the background alone.
        painter->fillRect(cell, coloursOf(option, index, false).background);
        paintLines(*painter, cell);
        painter->restore();
        return;
    }
    const qsizetype position = index.row();
    if (m_grid.isCheckColumnAt(dataColumn)) {
        const Field field =
            m_grid.DataSet()->FieldAtPosition(m_grid.fieldOfColumn(dataColumn), position);
        // A field that is not Boolean is ticked by the text "Y" or "y" exactly; "Yes", "1" and the
        // empty text leave the box blank.
        const bool ticked = field.DataType() == FieldType::Boolean
                                ? field.AsBoolean()
                                : field.AsString().toUpper() == QLatin1String("Y");
        painter->fillRect(cell, coloursOf(option, index, true).background);
        paintCheckBox(*painter, cell, ticked, position + 1, font);
    } else {
        const Colours colours = coloursOf(option, index, false);
        painter->fillRect(cell, colours.background);
        painter->setPen(colours.text);
        paintText(
            *painter, cell,
            GridCellText::shownInCell(cellText(dataColumn, position), m_grid.maskOf(dataColumn)),
            column.Alignment, font);
    }
    // Drawn after the fill and the contents, which would otherwise cover these border pixels.
    if (fixed)
        paintLines(*painter, cell);
    else
        paintRaisedEdge(*painter, cell);
    painter->restore();
}

void GridCellPainter::paintText(QPainter& painter, const QRect& cell, const QString& text,
                                Qt::Alignment alignment, const QFont& font) const {
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    // The text starts 2 pixels in by default. In a cell from 0 with width 100, a text 40 wide
    // starts at 57 when right-aligned, leaving 3 pixels free, and at 50 - 20 = 30 when centred.
    int x = cell.left() + 2;
    if (alignment & Qt::AlignRight)
        x = rightOf(cell) - width - 3;
    else if (alignment & Qt::AlignHCenter)
        x = cell.left() + (rightOf(cell) - cell.left()) / 2 - width / 2;
    // Text wider than the cell is cut, not shortened with dots; a right-aligned one then loses its
    // beginning, because x falls left of the cell.
    painter.setClipRect(cell);
    painter.drawText(QPoint(x, cell.top() + 2 + metrics.ascent()), text);
    painter.setClipping(false);
}

void GridCellPainter::paintCheckBox(QPainter& painter, const QRect& cell, bool ticked,
                                    qsizetype recordNumber, const QFont& font) const {
    const QPalette& palette = m_grid.palette();
    // The box grows with the font. With h = 16 in a cell at 0,0 sized 100 by 20, left is (100 -
    // 13) / 2 - 2 = 41 and top is (22 - 13) / 2 - 2 = 2, so right is 58 and bottom 19, both one
    // past the frame's last pixel.
    const int h = QFontMetrics(font).height();
    const int left = (cell.left() + rightOf(cell) - (h - 3)) / 2 - 2;
    const int top = (cell.top() + bottomOf(cell) + 2 - (h - 3)) / 2 - 2;
    const int right = left + h + 1;
    const int bottom = top + h + 1;
    // A sunken outer frame, a black inner frame and the window colour inside.
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(left, bottom - 1, left, top);
    painter.drawLine(left, top, right - 1, top);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(left, bottom - 1, right - 1, bottom - 1);
    painter.drawLine(right - 1, bottom - 1, right - 1, top);
    painter.setPen(Qt::black);
    painter.drawRect(left + 1, top + 1, right - left - 4, bottom - top - 4);
    const QRect interior(QPoint(left + 2, top + 2), QPoint(right - 3, bottom - 3));
    painter.fillRect(interior, palette.color(QPalette::Base));
    if (!ticked)
        return;
    const QColor alternate = m_grid.n2Color();
    // The tick's colour depends on the record number alone, so unlike a text it does not turn
    // white on a selected row.
    painter.setPen(recordNumber % 2 == 0
                       ? (alternate.isValid() ? alternate : palette.color(QPalette::WindowText))
                       : QColor(Qt::black));
    const int l = interior.left();
    const int t = interior.top();
    const int r = interior.right() + 1;
    const int b = interior.bottom() + 1;
    // Three copies of the same stroke, each a pixel lower, make the tick 3 pixels thick. Its
    // lowest point ends at b - 3 + 2 = b - 1, the last row of the interior.
    for (int k = 0; k < 3; ++k) {
        const QPoint points[] = {{l + 1, t + 5 + k}, {l + 3, b - 3 + k}, {r - 1, t + 1 + k}};
        painter.drawPolyline(points, 3);
    }
}

void GridCellPainter::paintRaisedEdge(QPainter& painter, const QRect& cell) const {
    const QPalette& palette = m_grid.palette();
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(cell.bottomLeft(), cell.topLeft());
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.setPen(palette.color(QPalette::Dark));
    // The dark lines start one pixel in, which leaves the bottom-left and top-right corners light.
    painter.drawLine(cell.bottomLeft() + QPoint(1, 0), cell.bottomRight());
    painter.drawLine(cell.bottomRight(), cell.topRight() + QPoint(0, 1));
}

void GridCellPainter::paintLines(QPainter& painter, const QRect& cell) const {
    painter.setPen(m_grid.palette().color(QPalette::Mid));
    // The lines lie on the cell's own last row and column of pixels, and each depends on its own
    // option.
    if (m_grid.Options() & dgRowLines)
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    if (m_grid.Options() & dgColLines)
        painter.drawLine(cell.topRight(), cell.bottomRight());
}

QWidget* GridCellPainter::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // The parent owns the editor. The QPointer clears itself when the editor is destroyed, so
    // openEditor then gives null.
    m_openEditor = editor;
    return editor;
}

QString GridCellPainter::editorText(const QModelIndex& index) const {
    return GridCellText::shownInEditor(cellText(index.column(), index.row()),
                                       m_grid.maskOf(index.column()));
}

void GridCellPainter::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    MemoryTable* table = m_grid.DataSet();
    if (lineEdit == nullptr || table == nullptr || m_grid.fieldOfColumn(index.column()) < 0)
        return;
    const Field field = table->FieldAtPosition(m_grid.fieldOfColumn(index.column()), index.row());
    // The input mask goes in before the text, so that setText fits the text into the mask's
    // positions.
    if (field.DataType() == FieldType::DateTime && !field.Definition().editMask().isEmpty())
        lineEdit->setInputMask(GridCellText::dateEditMask(field.Definition().editMask(),
                                                          field.AsDateTime().date().year(),
                                                          CommonVar::DateMaskYearBase));
    const QString text = editorText(index);
    lineEdit->setText(text);
    // setModelData compares against this copy, so it has to be renewed whenever the text is set
    // here.
    lineEdit->setProperty(kStartText, text);
}

void GridCellPainter::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (lineEdit == nullptr)
        return;
    const QString text = lineEdit->text();
    // An editor left as it opened changes nothing: stars stay unstored and blanks stay kept.
    if (text == lineEdit->property(kStartText).toString() ||
        GridCellText::isOnlyMask(text, m_grid.maskOf(index.column())))
        return;
    // Pasted text does not reach eventFilter as single characters, so the whole text is checked
    // again. On a refusal the model is not written.
    if (m_grid.nInputLimit() && GridCellText::hasRefusedCharacter(text)) {
        m_grid.raiseError(GridCellText::inputLimitMessage());
        return;
    }
    model->setData(index, GridCellText::fromEditor(text));
}

bool GridCellPainter::eventFilter(QObject* watched, QEvent* event) {
    auto* lineEdit = qobject_cast<QLineEdit*>(watched);
    if (lineEdit != nullptr && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only single printable characters are put to the grid; Enter, Escape, Tab and the like go
        // on to the base class, which commits or closes the editor.
        if (key->text().size() == 1 && key->text().at(0).isPrint()) {
            QChar character = key->text().at(0);
            if (!m_grid.takeTypedCharacter(character))
                return true;
            // The changed character is sent as a new key press, which passes through this filter
            // again. takeTypedCharacter must therefore leave an already turned character as it is,
            // or the sending would repeat.
            if (character != key->text().at(0)) {
                QKeyEvent turned(QEvent::KeyPress, key->key(), key->modifiers(),
                                 QString(character));
                QCoreApplication::sendEvent(lineEdit, &turned);
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
