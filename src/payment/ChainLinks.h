#pragma once

#include "payment/JournalChainReport.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The links of a stretch of the journal's chain as stored, each with whether its content still
// gives its hash, and what is wrong among them: a link changed, a link missing, or two at one
// place.
class ChainLinks {
public:
    struct Link {
        int64_t sequence = 0;
        int64_t row = 0;
        QByteArray previous; // the hash before it, as stored with it
        QByteArray hash;     // as stored
        bool intact = false; // the hash its content gives now is the one stored
    };

    // Of two links at one place, the one of the earlier row stands; a row's own link comes
    // before its completion.
    void add(Link link);

    // Judges the links from low to high, with one on each side read too; headSequence gives the
    // last link of the whole chain, asked only when none follows high.
    void judge(int64_t low, int64_t high, const std::function<int64_t()>& headSequence,
               ChainReport& report);

private:
    std::span<const Link> at(int64_t sequence) const;
    int64_t rowAt(int64_t sequence) const;

    std::vector<Link> m_links;
};
