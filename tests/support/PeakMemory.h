#pragma once

#include <sys/resource.h>

// The most memory this test process has held at once so far, in kilobytes.
inline long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
