// Writes journal records in a loop until it is killed, for the crash test. Record n of a run
// carries values computed from n and the run, so a reader can tell a whole record from a torn one.
// After each commit it prints "begun <id>" or "completed <id>".

#include "JournalRecordPattern.h"
#include "payment/PaymentJournal.h"
#include "platform/sys/Clock.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: journal-writer <journal file> <run>\n");
        return 2;
    }
    const int run = arguments.at(2).toInt();
    SystemClock clock;
    PaymentJournal journal(arguments.at(1), clock);
    for (int n = 0;; ++n) {
        const int64_t id = journal.begin(JournalRecordPattern::entry(run, n));
        std::printf("begun %lld\n", static_cast<long long>(id));
        std::fflush(stdout);
        if (n % 2 == 0)
            journal.accepted(id, JournalRecordPattern::serviceId(run, n));
        else
            journal.refused(id, JournalRecordPattern::refusal(run, n));
        std::printf("completed %lld\n", static_cast<long long>(id));
        std::fflush(stdout);
    }
}
