// The day close of a year's journal of a busy office (200,000 rows) against the bare SQLite
// aggregate queries a day close needs, over the same file in the same run: the close as the
// logic works it out (rows read whole, the day's hash chain checked), the tab's first showing of
// the day on top of it, and the same with the making of the tab. The first showing is painted,
// which the bare queries are not, so it is also set beside the same lists asked bare and painted
// by plain table views.
#include "RatioReporter.h"
#include "SilentDialogs.h"
#include "dayclose/DayClosePage.h"
#include "dayclose/DayCloseTab.h"
#include "dayclose/logic/BillRecheck.h"
#include "dayclose/logic/DayCloseJournal.h"
#include "payment/PaymentJournal.h"
#include "platform/sys/ProgramSettings.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "support/TestClock.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int YearRows = 200000;
constexpr int DayCount = 365;
const QDate FirstDay(2026, 1, 1);
const QDate ClosedDay(2026, 12, 15);

// A day of the office: fee and other-fee payments in every way of paying, a drawer kick for every
// cash payment, now and then a cancel, a refusal and a lost reply.
void seedDay(PaymentJournal& journal, TestClock& clock, const QDate& day, int rows) {
    static constexpr int PayTypes[] = {1, 2, 8, 3, 4, 5, 7};
    QDateTime time(day, QTime(8, 0));
    QString lastAccepted;
    for (int row = 0; row < rows; ++row) {
        clock.set(time = time.addSecs(50));
        JournalEntry entry;
        entry.clerk = QStringLiteral("A001");
        entry.community = QStringLiteral("C01");
        entry.household = QStringLiteral("ADDR%1").arg(row % 300);
        entry.months = 1 + row % 3;
        entry.amount = 1200 + 100 * (row % 7);
        entry.payType = PayTypes[row % 7];
        const int kind = row % 20;
        if (kind < 6) {
            entry.operation = JournalOperation::DrawerKick;
            entry.note = QStringLiteral("收款");
            journal.append(entry, JournalOutcome::Accepted, QStringLiteral("送出：打開錢櫃！"));
            continue;
        }
        if (kind == 17 && !lastAccepted.isEmpty()) {
            const int64_t id = journal.begin(JournalEntry::aboutPayment(
                JournalOperation::Cancel, entry.household, lastAccepted));
            journal.accepted(id, lastAccepted);
            lastAccepted.clear();
            continue;
        }
        entry.operation =
            kind < 14 ? JournalOperation::FeePosting : JournalOperation::OtherFeePosting;
        const int64_t id = journal.begin(entry);
        if (kind == 18)
            journal.refused(id, QStringLiteral("帳單已繳"));
        else if (kind == 19)
            journal.unknown(id, QStringLiteral("連線錯誤"));
        else
            journal.accepted(id, lastAccepted = QStringLiteral("P%1").arg(id));
    }
}

// The year's journal, made once on a memory file system and kept for later runs.
QString yearJournal() {
    const QString folder = QDir::tempPath() + QStringLiteral("/kestrum-bench-dayclose");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Journal.sqlite");
    const QString done = path + QStringLiteral(".complete");
    if (QFile::exists(done))
        return path;
    QFile::remove(path);
    TestClock clock;
    {
        PaymentJournal journal(path, clock);
        for (int day = 0; day < DayCount; ++day)
            seedDay(journal, clock, FirstDay.addDays(day),
                    YearRows / DayCount + (day < YearRows % DayCount ? 1 : 0));
    }
    QFile(done).open(QIODevice::WriteOnly);
    return path;
}

struct Fixture {
    QString path = yearJournal();
    TestClock clock;
    PaymentJournal journal{path, clock};
    SessionInfo session;
    ServiceClient service{session};
    BillRecheck recheck{service, session, clock};
    SilentDialogs dialogs;
    ProgramSettings settings{QDir::tempPath()};
    QSqlDatabase bare;

    Fixture() {
        session.AccountId = QStringLiteral("A001");
        bare = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        bare.setDatabaseName(path);
        bare.open();
    }
};

Fixture& fixture() {
    static Fixture made;
    return made;
}

// What a day close needs, as bare aggregates over the day's range of the time index: the money
// per way of paying and kind, the cancelled payments, the uncertain outcomes, the drawer kicks and
// the count.
int64_t bareAggregates(const QSqlDatabase& database, const QDate& day) {
    const QString from = day.toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = day.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    const QStringList queries{
        QStringLiteral("SELECT pay_type, operation, COUNT(*), SUM(amount) FROM journal "
                       "WHERE time >= :from AND time < :to AND outcome = 'accepted' AND "
                       "operation IN ('fee posting', 'other-fee posting') "
                       "GROUP BY pay_type, operation"),
        QStringLiteral("SELECT pay_type, COUNT(*), SUM(amount) FROM journal WHERE time >= :from "
                       "AND time < :to AND outcome = 'accepted' AND "
                       "operation IN ('fee posting', 'other-fee posting') AND service_id IN "
                       "(SELECT payment_id FROM journal WHERE time >= :from AND time < :to AND "
                       "operation = 'cancel' AND outcome = 'accepted') GROUP BY pay_type"),
        QStringLiteral("SELECT id, household, amount, outcome FROM journal WHERE time >= :from "
                       "AND time < :to AND outcome IN ('unknown', 'pending')"),
        QStringLiteral("SELECT COUNT(*), SUM(outcome = 'accepted') FROM journal "
                       "WHERE time >= :from AND time < :to AND operation = 'drawer kick'"),
        QStringLiteral("SELECT unit, quantity FROM journal WHERE time >= :from AND time < :to "
                       "AND operation = 'cash count'")};
    int64_t sum = 0;
    for (const QString& sql : queries) {
        QSqlQuery query(database);
        query.prepare(sql);
        query.bindValue(QStringLiteral(":from"), from);
        query.bindValue(QStringLiteral(":to"), to);
        query.exec();
        while (query.next())
            sum += query.value(query.record().count() - 1).toLongLong();
    }
    return sum;
}

void DayClose_Counter(benchmark::State& state) {
    Fixture& f = fixture();
    DayCloseJournal dayClose(f.journal, f.session);
    for (auto _ : state) {
        const DayCloseReport report = dayClose.load(ClosedDay);
        if (!report.chain.whole() || report.rows.size() < 500)
            state.SkipWithError("the day is not whole");
        benchmark::DoNotOptimize(report.total);
    }
}

void DayClose_Bare(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareAggregates(f.bare, ClosedDay));
}

// A tab control of the window's size with the fee tab in front, holding the day close's tab
// behind it: picking that tab fills it, as the window does, and paints the tab control once.
class TabPicker {
public:
    TabPicker() {
        m_pages.addTab(new QWidget, QStringLiteral("收款"));
        m_pages.resize(1024, 700);
    }

    void hold(QWidget* tab, std::function<void()> fill) {
        m_tab = tab;
        m_pages.addTab(tab, QStringLiteral("日結"));
        QObject::connect(&m_pages, &QTabWidget::currentChanged,
                         [this, fill = std::move(fill)](int index) {
                             if (m_pages.widget(index) == m_tab)
                                 fill();
                         });
        m_pages.show();
        QCoreApplication::processEvents();
    }

    // The click on the tab.
    void pick() {
        m_pages.setCurrentWidget(m_tab);
        m_pages.repaint();
    }

private:
    QTabWidget m_pages;
    QWidget* m_tab = nullptr;
};

// The tab as the window holds it: made with the other tabs once the sign-in is up, read and
// filled when the clerk first picks it.
struct ShownDayCloseTab {
    explicit ShownDayCloseTab(Fixture& f)
        : page(
              *tab, [&f]() -> PaymentJournal& { return f.journal; }, f.session, f.recheck,
              f.dialogs, f.settings) {
        tab->DayBox->setDate(ClosedDay);
        picker.hold(tab, [this] { page.refresh(); });
    }

    // The day read and filled, then the tab painted once.
    void pick() {
        picker.pick();
        benchmark::DoNotOptimize(page.report().total);
    }

    TabPicker picker;
    DayCloseTab* tab = new DayCloseTab;
    DayClosePage page;
};

// The bare counterpart of the tab: the day's lists asked of SQLite as they are shown (the totals
// per way of paying and kind, the cancelled payments, the uncertain outcomes, the drawer kicks),
// put as texts into plain item models and shown in plain table views, in a tab control of the
// same size, made beforehand too. What the tab adds beyond it is the program's own cost.
struct ShownBareTables {
    static constexpr int Lists = 4;

    explicit ShownBareTables(Fixture& f)
        : database(f.bare) {
        auto* layout = new QVBoxLayout(tab);
        for (int list = 0; list < Lists; ++list) {
            views[list] = new QTableView;
            views[list]->setModel(&models[list]);
            layout->addWidget(views[list]);
        }
        picker.hold(tab, [this] { fill(); });
    }

    void pick() {
        picker.pick();
        benchmark::DoNotOptimize(models[0].rowCount());
    }

    void fill() {
        const QString from = ClosedDay.toString(QStringLiteral("yyyy-MM-dd"));
        const QString to = ClosedDay.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        const QString lists[Lists] = {
            QStringLiteral("SELECT pay_type, operation, COUNT(*), SUM(amount) FROM journal "
                           "WHERE time >= :from AND time < :to AND outcome = 'accepted' AND "
                           "operation IN ('fee posting', 'other-fee posting') "
                           "GROUP BY pay_type, operation"),
            QStringLiteral("SELECT time, household, pay_type, amount, service_id FROM journal "
                           "WHERE time >= :from AND time < :to AND outcome = 'accepted' AND "
                           "operation IN ('fee posting', 'other-fee posting') AND service_id IN "
                           "(SELECT payment_id FROM journal WHERE time >= :from AND time < :to "
                           "AND operation = 'cancel' AND outcome = 'accepted')"),
            QStringLiteral("SELECT id, time, operation, household, amount, outcome FROM journal "
                           "WHERE time >= :from AND time < :to AND outcome IN ('unknown', "
                           "'pending')"),
            QStringLiteral("SELECT id, time, note, household, amount, outcome FROM journal "
                           "WHERE time >= :from AND time < :to AND operation = 'drawer kick'")};
        for (int list = 0; list < Lists; ++list) {
            QSqlQuery query(database);
            query.prepare(lists[list]);
            query.bindValue(QStringLiteral(":from"), from);
            query.bindValue(QStringLiteral(":to"), to);
            query.exec();
            QStandardItemModel& model = models[list];
            model.clear();
            const int columns = query.record().count();
            while (query.next()) {
                QList<QStandardItem*> row;
                for (int column = 0; column < columns; ++column)
                    row << new QStandardItem(query.value(column).toString());
                model.appendRow(row);
            }
        }
    }

    QSqlDatabase database;
    TabPicker picker;
    QWidget* tab = new QWidget;
    std::array<QTableView*, Lists> views{};
    std::array<QStandardItemModel, Lists> models;
};

// Shows a new tab made beforehand, as the window makes it, and times only the clerk's pick.
template <typename Shown> void timePicks(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<Shown>(f);
        state.ResumeTiming();
        shown->pick();
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}

// A new tab each time, made beforehand as the window makes it: the clerk waits only for the first
// showing of the busy day.
void FirstShowing_Counter(benchmark::State& state) {
    timePicks<ShownDayCloseTab>(state);
}

// The same with the making of the tab inside the time, for the record.
void TabMadeAndShown_Counter(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        ShownDayCloseTab(f).pick();
}

void FirstShowing_Bare(benchmark::State& state) {
    DayClose_Bare(state);
}

void TabMadeAndShown_Bare(benchmark::State& state) {
    DayClose_Bare(state);
}

// The same first showing against the bare lists painted by plain table views.
void FirstShowingBesideBareTables_Counter(benchmark::State& state) {
    timePicks<ShownDayCloseTab>(state);
}

void FirstShowingBesideBareTables_Bare(benchmark::State& state) {
    timePicks<ShownBareTables>(state);
}

} // namespace

BENCHMARK(DayClose_Counter)->Name("DayClose/Counter")->Unit(benchmark::kMillisecond);
BENCHMARK(DayClose_Bare)->Name("DayClose/Bare")->Unit(benchmark::kMillisecond);
BENCHMARK(FirstShowing_Counter)->Name("FirstShowing/Counter")->Unit(benchmark::kMillisecond);
BENCHMARK(FirstShowing_Bare)->Name("FirstShowing/Bare")->Unit(benchmark::kMillisecond);
BENCHMARK(FirstShowingBesideBareTables_Counter)
    ->Name("FirstShowingBesideBareTables/Counter")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FirstShowingBesideBareTables_Bare)
    ->Name("FirstShowingBesideBareTables/Bare")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TabMadeAndShown_Counter)->Name("TabMadeAndShown/Counter")->Unit(benchmark::kMillisecond);
BENCHMARK(TabMadeAndShown_Bare)->Name("TabMadeAndShown/Bare")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("journal: %s\n", qPrintable(fixture().path));
    QSqlQuery rows(fixture().bare);
    rows.exec(QStringLiteral("SELECT COUNT(*), SUM(time >= '2026-12-15' AND time < '2026-12-16') "
                             "FROM journal"));
    if (rows.next())
        std::printf("rows: %lld in the year, %lld on %s\n", rows.value(0).toLongLong(),
                    rows.value(1).toLongLong(), qPrintable(ClosedDay.toString(Qt::ISODate)));
    RatioReporter reporter("Counter", "Bare");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
