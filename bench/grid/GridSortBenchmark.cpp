// Sorting 100,000 records through the data grid: a title click (one field, ascending and
// descending in turn) and the sort window's "排序" (two fields), against std::stable_sort of
// the same values in plain vectors.

#include "SilentDialogs.h"
#include "controls/GTIDBGrid.h"
#include "controls/GridSortWindow.h"
#include "platform/dataset/MemoryTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>
#include <vector>

namespace {

constexpr int kRecords = 100'000;
// The values are the field positions in the order sortTable() adds the fields, and they serve as
// grid column numbers too, so all three must change together.
enum SortColumn { Code, Fee };

// Codes from 500 values and fees from 10,000, in no order, so that both keys matter.
MemoryTable& sortTable() {
    // Built on the first call and kept until the process ends. The grid reads it directly and
    // PlainValues copies from it, so both sides sort the same records.
    static MemoryTable* table = [] {
        auto* made = new MemoryTable(QStringLiteral("cds_sortbench_"));
        made->AddField(FieldDef::text(QStringLiteral("code"), 8));
        made->AddField(FieldDef(QStringLiteral("fee"), FieldType::Int32));
        made->CreateDataSet();
        made->DisableControls();
        // A fixed seed gives the same records on every run, so timings from different runs
        // compare.
        quint32 seed = 20261216;
        const auto next = [&seed] {
            // A linear congruential step that relies on quint32 wrapping modulo 2^32. The low bits
            // of such a generator repeat after short periods, so the lowest eight are shifted away
            // before the callers take a remainder.
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        for (int record = 0; record < kRecords; ++record) {
            made->Append();
            // The remainder runs from 0 to 499, and 7 becomes "B007". With 100,000 records each
            // code comes up about 200 times, which leaves the fee to decide the order within a
            // code.
            made->Fields(Code).SetValue(
                QStringLiteral("B%1").arg(next() % 500, 3, 10, QLatin1Char('0')));
            made->Fields(Fee).SetValue(int(next() % 10'000));
            made->Post();
        }
        made->EnableControls();
        made->First();
        return made;
    }();
    return *table;
}

SilentDialogs g_sortDialogs;

// The grid as a screen has it: named, on a window, over the table in its natural order.
struct SortingGrid {
    SortingGrid() {
        sortTable().SetIndexFieldNames({});
        grid = new TGTIDBGrid(g_sortDialogs);
        grid->setObjectName(QStringLiteral("GTIDBGrid1"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        grid->setDataSet(&sortTable());
        window.resize(800, 500);
        window.show();
    }
    // The table outlives the grid, so the index left by the clicks is cleared here for whichever
    // benchmark runs next.
    ~SortingGrid() { sortTable().SetIndexFieldNames({}); }

    // sendEvent delivers synchronously, so whatever the handlers do directly has finished when
    // this returns and falls inside the timed iteration.
    void click(QWidget* target, QPoint at, Qt::KeyboardModifiers modifiers) {
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, modifiers);
        QApplication::sendEvent(target, &press);
        // On a release the button that changed is the left one, but none is held any more, hence
        // NoButton as the state.
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, modifiers);
        QApplication::sendEvent(target, &release);
    }
    void clickTitle(int column) {
        // The position is in viewport coordinates, as the event is sent to the header's viewport;
        // the click lands 5 pixels inside the section's left edge.
        QHeaderView& titles = *grid->horizontalHeader();
        click(titles.viewport(), QPoint(titles.sectionViewportPosition(column) + 5, 5), {});
    }
    // Alt and a click opens the sort window; code and then fee are ticked in it.
    GridSortWindow& sortWindowByCodeThenFee() {
        const QRect cell = grid->visualRect(grid->model()->index(1, Code));
        click(grid->viewport(), cell.center(), Qt::AltModifier);
        // The click must already have created the window, since the pointer is used at once.
        GridSortWindow& sorting = *grid->sortWindow();
        MemoryTable& lines = sorting.sortTable();
        for (const char* field : {"code", "fee"}) {
            lines.Locate(QStringLiteral("欄位名稱"), QString::fromLatin1(field));
            lines.Edit();
            lines.FieldByName(QStringLiteral("選")).SetValue("Y");
            lines.Post();
        }
        return sorting;
    }

    QWidget window;
    // The layout hands the grid to window as its parent, so window deletes it. That happens after
    // the destructor body has run.
    TGTIDBGrid* grid;
};

struct PlainValues {
    PlainValues() {
        MemoryTable& table = sortTable();
        for (qsizetype row = 0; row < table.RecordCount(); ++row) {
            codes.push_back(table.ValueAtPosition(row, Code).toText());
            fees.push_back(table.ValueAtPosition(row, Fee).toInteger());
        }
        rows.resize(codes.size());
    }
    // Fills in 0, 1, 2 and so on. Without this each iteration after the first would start from the
    // order the previous one left.
    void resetRows() { std::iota(rows.begin(), rows.end(), qsizetype(0)); }

    std::vector<QString> codes;
    std::vector<qint64> fees;
    // Row numbers are what gets sorted; codes and fees stay in place and the comparisons look them
    // up.
    std::vector<qsizetype> rows;
};

void SortOneField_Grid(benchmark::State& state) {
    SortingGrid side;
    for (auto _ : state)
        side.clickTitle(Fee);
    // Checked once after the loop, outside the timing: a click that missed the title would
    // otherwise pass for a very fast sort.
    if (!sortTable().IndexName().startsWith(QLatin1String("fee")))
        state.SkipWithError("the title click did not sort");
}

void SortOneField_StableSort(benchmark::State& state) {
    PlainValues plain;
    bool descending = false;
    for (auto _ : state) {
        plain.resetRows();
        // Both comparisons are strict, so equal fees compare false either way and keep their row
        // order in both directions.
        std::stable_sort(plain.rows.begin(), plain.rows.end(),
                         [&](qsizetype left, qsizetype right) {
                             return descending ? plain.fees[left] > plain.fees[right]
                                               : plain.fees[left] < plain.fees[right];
                         });
        // Alternates the direction as repeated title clicks do.
        descending = !descending;
        benchmark::DoNotOptimize(plain.rows.data());
    }
}

void SortTwoFields_Grid(benchmark::State& state) {
    SortingGrid side;
    // Opening the window and ticking the fields happens before the loop, so only the button's
    // click is timed.
    GridSortWindow& sorting = side.sortWindowByCodeThenFee();
    for (auto _ : state)
        sorting.sortButton().click();
    if (sortTable().IndexFieldNames() != QLatin1String("code;fee"))
        state.SkipWithError("the sort window did not sort");
}

void SortTwoFields_StableSort(benchmark::State& state) {
    PlainValues plain;
    for (auto _ : state) {
        plain.resetRows();
        std::stable_sort(plain.rows.begin(), plain.rows.end(),
                         [&](qsizetype left, qsizetype right) {
                             // The codes are compared once and the fee counts only when they are
                             // equal: B007 with 300 comes before B007 with 900, and both before
                             // B008 with 0.
                             const int codes = plain.codes[left].compare(plain.codes[right]);
                             return codes != 0 ? codes < 0 : plain.fees[left] < plain.fees[right];
                         });
        benchmark::DoNotOptimize(plain.rows.data());
    }
}

} // namespace

BENCHMARK(SortOneField_Grid)->Name("SortOneField/Grid")->Unit(benchmark::kMillisecond);
BENCHMARK(SortOneField_StableSort)->Name("SortOneField/StableSort")->Unit(benchmark::kMillisecond);
BENCHMARK(SortTwoFields_Grid)->Name("SortTwoFields/Grid")->Unit(benchmark::kMillisecond);
BENCHMARK(SortTwoFields_StableSort)
    ->Name("SortTwoFields/StableSort")
    ->Unit(benchmark::kMillisecond);
