#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// Shows the usual console lines, then one line per operation: the median time of the table, of
// the plain vector doing the same work, and their ratio. Benchmarks are named "<operation>/Table"
// and "<operation>/Vector".
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Medians {
        double table = 0;
        double vector = 0;
    };
    std::map<std::string, Medians> m_operations;
};
