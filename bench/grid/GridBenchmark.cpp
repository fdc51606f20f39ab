// The program's data grid against a plain table view over the same table model, on 100,000
// records of six fields: binding and showing, painting one screen, paging down one screen, and
// ticking a check box. A last line says how many records one page-down read. The sorts of
// GridSortBenchmark.cpp compare with std::stable_sort instead of the table view.

#include "RatioReporter.h"
#include "SilentDialogs.h"
#include "controls/GTIDBGrid.h"
#include "platform/dataset/MemoryTable.h"
#include "platform/dataset/TableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <cstdio>

namespace {

constexpr int kRecords = 100'000;
constexpr QSize kScreen(1000, 600);

// Reads of the name field's shown text: one per drawn cell of that column.
int g_nameReads = 0;

MemoryTable& sampleTable() {
    static MemoryTable* table = [] {
        auto* made = new MemoryTable(QStringLiteral("cds_bench_"));
        made->AddField(FieldDef(QStringLiteral("id"), FieldType::Int32));
        made->AddField(FieldDef::text(QStringLiteral("code"), 12));
        FieldDef name = FieldDef::text(QStringLiteral("name"), 20);
        name.OnGetText = [](const Field& field) {
            ++g_nameReads;
            return field.AsString();
        };
        made->AddField(name);
        made->AddField(FieldDef(QStringLiteral("fee"), FieldType::Int32));
        made->AddField(FieldDef::text(QStringLiteral("paid"), 1));
        made->AddField(FieldDef::text(QStringLiteral("note"), 20));
        made->CreateDataSet();
        made->DisableControls();
        for (int record = 0; record < kRecords; ++record) {
            made->Append();
            made->Fields(0).SetValue(record + 1);
            made->Fields(1).SetValue(QStringLiteral("A%1-%2F").arg(record % 40).arg(record % 17));
            made->Fields(2).SetValue(QStringLiteral("住戶 %1").arg(record));
            made->Fields(3).SetValue(record % 5000);
            made->Fields(4).SetValue(record % 3 == 0 ? "Y" : "N");
            made->Fields(5).SetValue(QStringLiteral("第 %1 筆").arg(record));
            made->Post();
        }
        made->EnableControls();
        made->First();
        return made;
    }();
    return *table;
}

SilentDialogs g_dialogs;

// Paints a view's visible cells into an image, whether or not a screen shows the window.
void paintScreen(QTableView& view) {
    static QImage canvas(kScreen, QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&canvas);
}

// Either view, shown on a screen-sized window over the sample table.
struct GridSide {
    GridSide() {
        view.setNBoolChk(true);
        view.setDataSet(&sampleTable());
        view.resize(kScreen);
        view.show();
    }
    TGTIDBGrid view{g_dialogs};
};

struct PlainSide {
    PlainSide() {
        view.setModel(&model);
        // Rows as tall as the grid's, so both screens show as many records.
        view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 5);
        view.resize(kScreen);
        view.show();
    }
    TableModel model{sampleTable()};
    QTableView view;
};

void rewind(QTableView& view) {
    sampleTable().First();
    view.setCurrentIndex(view.model()->index(0, 1));
    view.scrollToTop();
}

template <typename Side> void BindAndShow(benchmark::State& state) {
    sampleTable();
    for (auto _ : state) {
        Side side;
        paintScreen(side.view);
    }
}

template <typename Side> void PaintScreen(benchmark::State& state) {
    Side side;
    for (auto _ : state)
        paintScreen(side.view);
}

void pageDown(QTableView& view) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    paintScreen(view);
}

template <typename Side> void ScrollPage(benchmark::State& state) {
    Side side;
    rewind(side.view);
    for (auto _ : state) {
        if (side.view.currentIndex().row() > kRecords - 200)
            rewind(side.view);
        pageDown(side.view);
    }
}

void ToggleCheck_Grid(benchmark::State& state) {
    GridSide side;
    rewind(side.view);
    side.view.setCol(4);
    side.view.setFocus();
    const QRect cell = side.view.visualRect(side.view.currentIndex());
    QImage canvas(kScreen, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(&side.view, &space);
        sampleTable().Post();
        side.view.viewport()->render(&canvas, QPoint(), QRegion(cell));
    }
}

void ToggleCheck_TableView(benchmark::State& state) {
    PlainSide side;
    rewind(side.view);
    const QModelIndex index = side.model.index(0, 4);
    const QRect cell = side.view.visualRect(index);
    QImage canvas(kScreen, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const bool ticked = sampleTable().Fields(4).AsString() == QLatin1String("Y");
        side.model.setData(index, ticked ? QStringLiteral("N") : QStringLiteral("Y"));
        sampleTable().Post();
        side.view.viewport()->render(&canvas, QPoint(), QRegion(cell));
    }
}

// How many records one page-down reads, next to how many rows the screen shows.
template <typename Side> void reportRowsRead(const char* name) {
    Side side;
    rewind(side.view);
    pageDown(side.view);
    g_nameReads = 0;
    pageDown(side.view);
    const int visible =
        side.view.viewport()->height() / side.view.verticalHeader()->defaultSectionSize() + 1;
    std::printf("%s: one page-down read %d names; the screen shows at most %d rows\n", name,
                g_nameReads, visible);
}

} // namespace

#define KESTRUM_PAIR(operation)                                                                    \
    BENCHMARK_TEMPLATE(operation, GridSide)                                                        \
        ->Name(#operation "/Grid")                                                                 \
        ->Unit(benchmark::kMillisecond);                                                           \
    BENCHMARK_TEMPLATE(operation, PlainSide)                                                       \
        ->Name(#operation "/TableView")                                                            \
        ->Unit(benchmark::kMillisecond)

KESTRUM_PAIR(BindAndShow);
KESTRUM_PAIR(PaintScreen);
KESTRUM_PAIR(ScrollPage);
BENCHMARK(ToggleCheck_Grid)->Name("ToggleCheck/Grid")->Unit(benchmark::kMillisecond);
BENCHMARK(ToggleCheck_TableView)->Name("ToggleCheck/TableView")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("Grid", "TableView");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reportRowsRead<GridSide>("Grid");
    reportRowsRead<PlainSide>("TableView");
    return 0;
}
