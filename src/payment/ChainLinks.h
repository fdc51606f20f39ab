#pragma once

#include "payment/JournalChainReport.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <functional>
#include <map>

// The links of a stretch of the journal's chain as stored, each with the hash its content gives
// now, and what is wrong among them: a link changed, a link missing, or two at one place.
class ChainLinks {
public:
    struct Link {
        int64_t row = 0;
        QByteArray previous; // the hash before it, as stored with it
        QByteArray hash;     // as stored
        bool intact = false; // the hash its content gives now is the one stored
    };

    void add(int64_t sequence, Link link);

    // Judges the links from low to high, with one on each side read too; headSequence gives the
    // last link of the whole chain, asked only when none follows high.
    void judge(int64_t low, int64_t high, const std::function<int64_t()>& headSequence,
               ChainReport& report) const;

private:
    int64_t rowAt(int64_t sequence) const;

    std::map<int64_t, QList<Link>> m_links;
};
