// The clerk's whole transaction through the counter's window against the stand-in service: a bill
// queried by its barcode, one month more chosen, paid in cash, the print number fetched and three
// thermal copies printed to PDF files. Next to it, in the same run, the same requests as bare
// libcurl calls and the copies' texts drawn bare with QPainter on a QPdfWriter. Both sides make
// the counter's fixed pauses (before the posting, and between copies for the cutter); the ratio
// is also shown beyond them.
#include "BareCopies.h"
#include "BareRequests.h"
#include "CopyRecorder.h"
#include "CounterDesk.h"
#include "RatioReporter.h"
#include "StandInService.h"
#include "TransactionTimes.h"
#include "receipts/layouts/ReceiptLayouts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <curl/curl.h>
#include <stdexcept>

namespace {

// 林淑芬 of 松園社區, two months due.
const QString kBarcode = QStringLiteral("A00211309");
constexpr int kCopies = 3;

StandInService& service() {
    static StandInService instance;
    return instance;
}

int pdfFiles(const QTemporaryDir& folder) {
    return static_cast<int>(
        QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
}

void emptyFolder(const QTemporaryDir& folder) {
    QDir directory(folder.path());
    for (const QString& file : directory.entryList(QDir::Files))
        directory.remove(file);
}

void Transaction_Counter(benchmark::State& state) {
    try {
        QTemporaryDir pdfs;
        CounterDesk desk(service(), pdfs.path());
        for (auto _ : state) {
            state.PauseTiming();
            service().reset();
            emptyFolder(pdfs);
            state.ResumeTiming();

            desk.transact(kBarcode);

            state.PauseTiming();
            if (pdfFiles(pdfs) != kCopies)
                throw std::runtime_error("the counter did not print three copies");
            state.ResumeTiming();
        }
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
    }
}

// The requests and copies of one transaction through a counter whose receipts are recorded
// instead of printed: what the bare side then does again.
struct RecordedTransaction {
    QList<LoggedRequest> requests;
    QList<PrintedCopy> copies;
};

RecordedTransaction recordTransaction() {
    CopyRecorder recorder(ReceiptLayouts::load(QStringLiteral("frxReport2")));
    QTemporaryDir unused;
    CounterDesk desk(service(), unused.path(), &recorder);
    service().reset();
    desk.transact(kBarcode);
    RecordedTransaction recorded{LoggedRequest::parse(service().log()), recorder.copies()};
    if (recorded.requests.isEmpty() || recorded.copies.size() != kCopies)
        throw std::runtime_error("the recorded transaction is not a whole one");
    return recorded;
}

void Transaction_Bare(benchmark::State& state) {
    try {
        const RecordedTransaction recorded = recordTransaction();
        QTemporaryDir pdfs;
        const BareRequests requests(recorded.requests, service().baseUrl(), service().caFile());
        const BareCopies copies(recorded.copies, pdfs.path());
        state.counters["requests"] = static_cast<double>(requests.count());
        for (auto _ : state) {
            state.PauseTiming();
            service().reset();
            emptyFolder(pdfs);
            state.ResumeTiming();

            QThread::msleep(TransactionTimes::kPayPauseMs);
            const bool accepted = requests.send();
            const int printed = copies.print();

            if (!accepted || printed != kCopies)
                throw std::runtime_error("the bare transaction did not go through");
        }
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
    }
}

} // namespace

BENCHMARK(Transaction_Counter)
    ->Name("Transaction/Counter")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Transaction_Bare)->Name("Transaction/Bare")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("Counter", "Bare");
    reporter.setFixedWaits("Transaction", TransactionTimes::kFixedWaitsMs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
