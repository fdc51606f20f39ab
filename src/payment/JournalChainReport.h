#pragma once

#include <QList>
#include <cstdint>

// What was found wrong with the journal's chain: a row whose content no longer matches its hash,
// a write missing between two others, or a row the program never chained.
struct ChainFinding {
    enum class Kind { Changed, Removed, Inserted };
    Kind kind = Kind::Changed;
    int64_t row = 0;   // the row changed or inserted; for a removal, the row written before it
    int64_t after = 0; // for a removal, the row written after the gap (0 when none is left)

    bool operator==(const ChainFinding&) const = default;
};

// The chain check of one day's rows.
struct ChainReport {
    QList<ChainFinding> findings;
    int checkedLinks = 0;  // writes whose hash was checked
    int unchainedRows = 0; // rows written before the journal chained its rows

    bool whole() const { return findings.isEmpty(); }
    // Adds a finding unless it is already there: one row may fail more than one check.
    void note(const ChainFinding& finding) {
        if (!findings.contains(finding))
            findings.append(finding);
    }
};
