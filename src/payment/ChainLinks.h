#pragma once

#include "payment/JournalChainReport.h"

#include <QByteArrayView>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

// The links of a stretch of the journal's chain as stored, each with whether its content still
// gives its hash, and what is wrong among them: a link changed, a link missing, or two at one
// place.
class ChainLinks {
public:
    // Whether a stored sequence can be a place in the chain. The journal numbers its writes from 1
    // up, so a number below 1, or the very last one, which leaves no place after it, was never
    // written by the program: its row was changed, and the number is not walked to.
    static bool isPlace(int64_t sequence) {
        return sequence >= 1 && sequence < std::numeric_limits<int64_t>::max();
    }

    // Room for the links of so many rows, each with its completion.
    void reserve(qsizetype rows);

    // A link of the row at its place in the chain: previous, the hash before it as stored with
    // it, and its hash as stored, both copied; intact, whether the hash its content gives now is
    // the one stored. Of two links at one place, the one of the earlier row stands; a row's own
    // link comes before its completion. A link at a sequence that is no place is left out, its
    // row taken as changed, and false returned.
    bool add(int64_t sequence, int64_t row, QByteArrayView previous, QByteArrayView hash,
             bool intact);

    // Whether a write at the place belongs to a changed row: one with a link that no longer
    // gives its hash or stands at no place. Every link of the row is to have been added.
    bool changedRowAt(int64_t sequence) const;

    // Judges the links from low to high, both places, with one on each side read too;
    // headSequence gives the last link of the whole chain, asked only when none follows high.
    void judge(int64_t low, int64_t high, const std::function<int64_t()>& headSequence,
               ChainReport& report);

private:
    // The stored hashes of every link are kept one after the other in one text, and a link
    // knows where its own are: a busy day has a thousand links.
    struct Stored {
        size_t from = 0;
        size_t size = 0;
    };
    struct Link {
        int64_t sequence = 0;
        int64_t row = 0;
        Stored previous;
        Stored hash;
        bool intact = false;
    };

    bool rowChanged(int64_t row) const;
    Stored store(QByteArrayView hash);
    QByteArrayView text(Stored stored) const;

    std::vector<Link> m_links;
    std::vector<int64_t> m_misplacedRows; // rows with a link at no place
    std::string m_hashes;
};
