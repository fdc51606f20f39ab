/*
 * Collects one time per benchmark while the runs are reported, then prints the comparison table
 * from Finalize(). The part of a benchmark's name before its last slash is the operation that
 * pairs the two sides, and the part after it picks the side.
 */
#include "RatioReporter.h"

#include <cstdio>

RatioReporter::RatioReporter(std::string subject, std::string baseline)
    : m_subject(std::move(subject))
    , m_baseline(std::move(baseline)) {}

void RatioReporter::setFixedWaits(const std::string& operation, double milliseconds) {
    m_fixedWaits[operation] = milliseconds;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Without repetitions there is no median aggregate: the single run stands for it.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // With repetitions, only the median aggregate passes; the single repetitions and the other
        // aggregates are skipped.
        if (!median && !(run.run_type == Run::RT_Iteration && run.repetitions <= 1))
            continue;
        const std::string name = run.run_name.function_name;
        const std::size_t slash = name.rfind('/');
        if (slash == std::string::npos)
            continue;
        // The adjusted time is per iteration in the run's own unit. Dividing by units per second
        // and multiplying by 1e3 gives milliseconds: 1500 us / 1e6 * 1e3 = 1.5.
        const double milliseconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        Medians& medians = m_operations[name.substr(0, slash)];
        (name.substr(slash + 1) == m_subject ? medians.subject : medians.baseline) = milliseconds;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-20s %14s %14s %8s\n", "operation", (m_subject + " ms").c_str(),
                (m_baseline + " ms").c_str(), "ratio");
    for (const auto& [operation, medians] : m_operations) {
        // A baseline that is missing or zero gives a ratio of 0 instead of a division by zero.
        const double ratio = medians.baseline > 0 ? medians.subject / medians.baseline : 0;
        std::printf("%-20s %14.3f %14.3f %8.2f\n", operation.c_str(), medians.subject,
                    medians.baseline, ratio);
        if (const auto fixed = m_fixedWaits.find(operation); fixed != m_fixedWaits.end()) {
            // With 1000 ms of fixed waits, 1500 against 1200 ms shows 1.25 above, but 500 against
            // 200, or 2.50, here.
            const double subject = medians.subject - fixed->second;
            const double baseline = medians.baseline - fixed->second;
            std::printf("%-20s %14.3f %14.3f %8.2f  (beyond %.0f ms of fixed waits)\n", "", subject,
                        baseline, baseline > 0 ? subject / baseline : 0, fixed->second);
        }
    }
}
