#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// Shows the usual console lines, then one line per operation: the median time of the subject,
// of the baseline doing the same work, and their ratio. Benchmarks are named
// "<operation>/<subject>" and "<operation>/<baseline>".
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string subject, std::string baseline);

    // Waits both sides make by design (a protocol's pauses): the ratio is also shown for the time
    // beyond them.
    void setFixedWaits(const std::string& operation, double milliseconds);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Medians {
        double subject = 0;
        double baseline = 0;
    };
    std::string m_subject;
    std::string m_baseline;
    std::map<std::string, Medians> m_operations;
    std::map<std::string, double> m_fixedWaits;
};
