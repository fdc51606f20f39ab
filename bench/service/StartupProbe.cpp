/*
 * Times a program from launch to its first window. An event filter on the whole application waits
 * for the Show event of a widget of the named class, prints one line of figures, and ends the
 * process from a zero timer.
 */
#include "StartupProbe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

class FirstShowWatcher final : public QObject {
public:
    explicit FirstShowWatcher(const char* windowClass)
        : m_windowClass(windowClass) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The match takes in subclasses too, so "QWidget" accepts whichever widget shows first.
        if (!m_reported && event->type() == QEvent::Show && watched->inherits(m_windowClass)) {
            m_reported = true;
            report();
            // The timer lets the Show event finish its delivery before the process ends. _Exit
            // runs no destructors and flushes no stdio buffers, which is why report() flushes
            // stdout itself.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    static void report() {
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        const char* start = std::getenv("KESTRUM_BENCH_START_NS");
        // Both times are nanoseconds since the epoch: a start of 5,000,000,000 and a now of
        // 5,250,000,000 give 250.0 ms. Without the variable the line shows -1.
        const double milliseconds = start ? double(now - std::atoll(start)) / 1e6 : -1;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // The processor time is what the program itself spent: on a busy machine the time since
        // start also holds the waits for a core.
        const double cpuMilliseconds =
            double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
            double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        std::printf("shown_ms=%.1f cpu_ms=%.1f peak_kb=%ld\n", milliseconds, cpuMilliseconds,
                    usage.ru_maxrss);
        std::fflush(stdout);
    }

    const char* m_windowClass;
    bool m_reported = false;
};

} // namespace

void reportFirstWindow(QApplication& application, const char* windowClass) {
    application.installEventFilter(new FirstShowWatcher(windowClass));
}
