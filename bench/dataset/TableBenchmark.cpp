// The in-memory table against a plain vector of structs doing the same work, on 100,000 records
// of six fields: appending them all, finding the last, ordering ascending and descending by one
// field, and walking every record.
#include "RatioReporter.h"
#include "platform/dataset/MemoryTable.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Also the id of the last row, since ids run from 1; both LocateLast benchmarks search for it.
constexpr int kRows = 100'000;

struct Row {
    qint32 id;
    QString code;
    QString name;
    qint32 fee;
    double rate;
    bool paid;
};

// The values both sides store, made once so that neither side pays for making them.
const std::vector<Row>& sampleRows() {
    // The fixed seed yields the same rows on each run, so timings of different runs compare. The
    // braces below evaluate left to right, so the draws go surname, fee, rate, paid; reordering
    // the members of Row changes the data. Fees fall in 0 to 4999, about 20 rows to a fee, which
    // gives the sorts plenty of ties.
    static const std::vector<Row> rows = [] {
        std::vector<Row> made;
        std::mt19937 random(1911);
        const QStringList surnames{"陳", "林", "黃", "張", "李", "王", "吳", "劉"};
        for (int i = 0; i < kRows; ++i) {
            made.push_back({i + 1, QStringLiteral("A%1-%2F").arg(i % 40).arg(i % 17),
                            surnames[int(random() % surnames.size())] + QStringLiteral("大同住戶"),
                            qint32(random() % 5000), 0.5 + double(random() % 50) / 100.0,
                            random() % 2 == 0});
        }
        return made;
    }();
    return rows;
}

// The order of the AddField calls sets the positions that fillTable and WalkAll_Table use: 0 is
// id, 3 is fee, 5 is paid. Both callers run this before CreateDataSet. The two index names are the
// ones orderTable is given.
void defineFields(MemoryTable& table) {
    table.AddField(FieldDef(QStringLiteral("id"), FieldType::Int32));
    table.AddField(FieldDef::text(QStringLiteral("code"), 10));
    table.AddField(FieldDef::text(QStringLiteral("name"), 20));
    table.AddField(FieldDef(QStringLiteral("fee"), FieldType::Int32));
    table.AddField(FieldDef(QStringLiteral("rate"), FieldType::Float));
    table.AddField(FieldDef(QStringLiteral("paid"), FieldType::Boolean));
    table.GetIndexDefs().Add(QStringLiteral("fee"), QStringLiteral("fee"));
    table.GetIndexDefs().Add(QStringLiteral("feeD"), QStringLiteral("fee"), QStringLiteral("fee"));
}

// Adds one record per sample row, each with its own Append and Post. The positions must stay in
// step with defineFields.
void fillTable(MemoryTable& table) {
    for (const Row& row : sampleRows()) {
        table.Append();
        table.SetValueAt(0, row.id);
        table.SetValueAt(1, row.code);
        table.SetValueAt(2, row.name);
        table.SetValueAt(3, row.fee);
        table.SetValueAt(4, row.rate);
        table.SetValueAt(5, row.paid);
        table.Post();
    }
}

MemoryTable& filledTable() {
    // Built on the first call and then shared by the locate, order and walk benchmarks, so
    // whatever one of them changes, such as the index, is still there for the next. The table is
    // not deleted, so no destructor runs for it at exit.
    static MemoryTable* const table = [] {
        auto* made = new MemoryTable(QStringLiteral("bench"));
        defineFields(*made);
        made->CreateDataSet();
        fillTable(*made);
        return made;
    }();
    return *table;
}

void AppendAll_Table(benchmark::State& state) {
    // Makes the sample rows before the clock starts; otherwise the first pass would pay for them.
    sampleRows();
    for (auto _ : state) {
        MemoryTable table;
        defineFields(table);
        table.CreateDataSet();
        fillTable(table);
        benchmark::DoNotOptimize(table.RecordCount());
    }
}

void AppendAll_Vector(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Row> rows;
        for (const Row& row : sampleRows())
            rows.push_back(row);
        benchmark::DoNotOptimize(rows.data());
    }
}

void LocateLast_Table(benchmark::State& state) {
    MemoryTable& table = filledTable();
    for (auto _ : state) {
        // Puts the cursor back on the first record, so each pass starts from the same place.
        table.First();
        benchmark::DoNotOptimize(table.Locate(QStringLiteral("id"), kRows));
    }
}

void LocateLast_Vector(benchmark::State& state) {
    const std::vector<Row>& rows = sampleRows();
    for (auto _ : state) {
        // The match is the last element, so the search tests all 100,000 rows.
        const auto found =
            std::find_if(rows.begin(), rows.end(), [](const Row& row) { return row.id == kRows; });
        benchmark::DoNotOptimize(found);
    }
}

void orderTable(benchmark::State& state, const QString& indexName) {
    MemoryTable& table = filledTable();
    for (auto _ : state) {
        // Clearing the name first makes each pass a real change of index; without it, passes after
        // the first would select the index already in force.
        table.SetIndexName({});
        table.SetIndexName(indexName);
        benchmark::DoNotOptimize(table.RecNo());
    }
    // The table is shared, so it is handed on without an index; WalkAll_Table would otherwise walk
    // in fee order.
    table.SetIndexName({});
}

// The vector side sorts a permutation the same way: by fee, ties in their original order.
void orderVector(benchmark::State& state, bool descending) {
    const std::vector<Row>& rows = sampleRows();
    for (auto _ : state) {
        // Sorts row positions and leaves the shared rows untouched. std::sort does not keep equal
        // elements in order, so the comparison falls back to the position. Fees 300, 100, 300 give
        // 1, 0, 2 ascending and 0, 2, 1 descending: the tied rows 0 and 2 keep their order both
        // ways.
        std::vector<qsizetype> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](qsizetype left, qsizetype right) {
            const qint32 a = rows[std::size_t(left)].fee;
            const qint32 b = rows[std::size_t(right)].fee;
            if (a != b)
                return descending ? a > b : a < b;
            return left < right;
        });
        benchmark::DoNotOptimize(order.data());
    }
}

void OrderAscending_Table(benchmark::State& state) {
    orderTable(state, QStringLiteral("fee"));
}
void OrderAscending_Vector(benchmark::State& state) {
    orderVector(state, false);
}
void OrderDescending_Table(benchmark::State& state) {
    orderTable(state, QStringLiteral("feeD"));
}
void OrderDescending_Vector(benchmark::State& state) {
    orderVector(state, true);
}

void WalkAll_Table(benchmark::State& state) {
    MemoryTable& table = filledTable();
    // The fields are looked up once, outside the timed loop, and read whichever record the cursor
    // is on as Next moves it.
    const Field id = table.Fields(0), code = table.Fields(1), name = table.Fields(2),
                fee = table.Fields(3), rate = table.Fields(4), paid = table.Fields(5);
    // Summed in a function of its own, so the sum stays in a register across the table's calls.
    const auto walk = [&] {
        double sum = 0;
        for (table.First(); !table.Eof(); table.Next()) {
            sum += double(id.AsInteger() + fee.AsInteger());
            sum += rate.AsFloat() + (paid.AsBoolean() ? 1 : 0);
            sum += double(code.StoredText().size() + name.StoredText().size());
        }
        return sum;
    };
    for (auto _ : state) {
        const double sum = walk();
        benchmark::DoNotOptimize(sum);
    }
}

void WalkAll_Vector(benchmark::State& state) {
    const std::vector<Row>& rows = sampleRows();
    const auto walk = [&] {
        double sum = 0;
        for (const Row& row : rows) {
            // Must add up the same terms as the table side, or the two walks no longer do the same
            // work. The first row has code A0-0F and a name of five characters; with fee 300, rate
            // 0.75 and paid true it adds 301 + 1.75 + 10 = 312.75.
            sum += double(row.id + row.fee);
            sum += row.rate + (row.paid ? 1 : 0);
            sum += double(row.code.size() + row.name.size());
        }
        return sum;
    };
    for (auto _ : state) {
        const double sum = walk();
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

// Registers both sides of an operation: KESTRUM_PAIR(WalkAll) turns WalkAll_Table into
// "WalkAll/Table" and WalkAll_Vector into "WalkAll/Vector". RatioReporter pairs them by the part
// before the slash. The last semicolon comes from the place of use.
#define KESTRUM_PAIR(operation)                                                                    \
    BENCHMARK(operation##_Table)->Name(#operation "/Table")->Unit(benchmark::kMillisecond);        \
    BENCHMARK(operation##_Vector)->Name(#operation "/Vector")->Unit(benchmark::kMillisecond)

KESTRUM_PAIR(AppendAll);
KESTRUM_PAIR(LocateLast);
KESTRUM_PAIR(OrderAscending);
KESTRUM_PAIR(OrderDescending);
KESTRUM_PAIR(WalkAll);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("Table", "Vector");
    // Finalize is called on the reporter once the benchmarks are done, which prints the ratios.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
