/*
 * Gathers one time per benchmark and prints a comparison at the end. ReportRuns splits each name
 * at its last slash and files the time under the operation in m_operations. Finalize then walks
 * that map, so it has to come after the runs.
 */
#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Without repetitions there is no median aggregate: the single run stands for it.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!median && !(run.run_type == Run::RT_Iteration && run.repetitions <= 1))
            continue;
        const std::string name = run.run_name.function_name;
        const std::size_t slash = name.rfind('/');
        if (slash == std::string::npos)
            continue;
        // Dividing by the unit's multiplier gives seconds: 2500 us / 1e6 * 1e3 = 2.5 ms.
        const double milliseconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        Medians& medians = m_operations[name.substr(0, slash)];
        (name.substr(slash + 1) == "Table" ? medians.table : medians.vector) = milliseconds;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-18s %14s %14s %8s\n", "operation", "table ms", "vector ms", "ratio");
    for (const auto& [operation, medians] : m_operations) {
        // Without a vector time the ratio prints as 0 instead of dividing by zero.
        const double ratio = medians.vector > 0 ? medians.table / medians.vector : 0;
        std::printf("%-18s %14.3f %14.3f %8.2f\n", operation.c_str(), medians.table, medians.vector,
                    ratio);
    }
}
