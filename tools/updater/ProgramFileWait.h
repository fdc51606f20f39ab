#pragma once

#include <QString>

// Waits until nothing runs from the program file any more: the system refuses to open a running
// program file for writing (busy on Linux, a sharing violation on Windows).
class ProgramFileWait {
public:
    explicit ProgramFileWait(int limitMs);

    // True once the file can be replaced, or when it is not there at all; false when it is still
    // in use after the limit.
    bool untilReplaceable(const QString& programFile) const;

private:
    int m_limitMs;
};
