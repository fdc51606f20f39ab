/*
 * Shows the current record as an HTML page and rewrites it when the table moves or reports a
 * change. The table's after-scroll hook is chained: the constructor keeps the previous one and
 * installs its own, which calls the previous one first, and the destructor puts it back. Both the
 * hook and the change signal end in render, which rebuilds the whole page from the grid's columns.
 */
#include "controls/GridDetailWindow.h"

#include "controls/GTIDBGrid.h"
#include "controls/GridCellText.h"
#include "controls/GridDetailDocument.h"

#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 350;

} // namespace

GridDetailWindow::GridDetailWindow(TGTIDBGrid& grid, MemoryTable& table)
    : QWidget(&grid, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_grid(grid)
    , m_table(&table)
    , FormDataSetAfterScroll(table.AfterScroll)
    , gt_WebBrowser(new QTextBrowser(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("單筆資料明細"));
    gt_WebBrowser->setObjectName(QStringLiteral("gt_WebBrowser"));
    // Only the page written here; nothing is ever fetched.
    gt_WebBrowser->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gt_WebBrowser);
    const QRect screen = grid.screen()->geometry();
    // Centred, and the screen's height less 30 pixels: on a 1920 × 1080 screen at 0,0 it lies at x
    // 785 and is 1050 high.
    setGeometry(screen.left() + (screen.width() - kWidth) / 2, screen.top(), kWidth,
                screen.height() - 30);
    table.AfterScroll = [this](MemoryTable& moved) { afterScroll(moved); };
    // A walk with the controls off (a search) shows where it ended once they are on again.
    connect(&table, &MemoryTable::dataSetChanged, this, &GridDetailWindow::render);
    render();
}

GridDetailWindow::~GridDetailWindow() {
    if (m_table)
        m_table->AfterScroll = FormDataSetAfterScroll;
}

void GridDetailWindow::afterScroll(MemoryTable& table) {
    if (FormDataSetAfterScroll)
        FormDataSetAfterScroll(table);
    if (!table.ControlsDisabled())
        render();
}

void GridDetailWindow::render() {
    // Without an active table the last page stays in the view.
    if (!m_table || !m_table->Active())
        return;
    QList<GridDetailDocument::Line> lines;
    for (int dataColumn = 0; dataColumn < m_grid.columnCount(); ++dataColumn) {
        const int field = m_table->FieldIndex(m_grid.column(dataColumn).FieldName);
        // A column for which the table gives no field index gets no row on the page.
        if (field < 0)
            continue;
        // A masked column stays masked here too: the door passwords never show.
        const QString text = m_table->Fields(field).DisplayText();
        lines.append({m_grid.column(dataColumn).TitleCaption,
                      GridCellText::shownInCell(text, m_grid.maskOf(dataColumn))});
    }
    m_page = GridDetailDocument::build(lines);
    gt_WebBrowser->setHtml(m_page);
}
