/*
 * Collects stored links, then sorts them and walks the places once to report what was changed,
 * removed or inserted. Every link has to be added before judge() runs. Hashes share one string and
 * are kept as offsets, which survive its growth; a view from text() would not.
 */
#include "payment/ChainLinks.h"

#include <algorithm>

namespace {

constexpr size_t HexHashSize = 64;

} // namespace

void ChainLinks::reserve(qsizetype rows) {
    m_links.reserve(2 * size_t(rows));
    // Two links per row and two hashes per link: 10 rows reserve 20 links and 2560 characters.
    m_hashes.reserve(2 * 2 * HexHashSize * size_t(rows));
}

bool ChainLinks::add(int64_t sequence, int64_t row, QByteArrayView previous, QByteArrayView hash,
                     bool intact) {
    // Keeping out the largest int64_t lets judge() compute high + 1 for a place without overflow.
    if (!isPlace(sequence)) {
        m_misplacedRows.push_back(row);
        return false;
    }
    m_links.push_back({sequence, row, store(previous), store(hash), intact});
    return true;
}

ChainLinks::Stored ChainLinks::store(QByteArrayView hash) {
    const Stored stored{m_hashes.size(), size_t(hash.size())};
    m_hashes.append(hash.data(), size_t(hash.size()));
    return stored;
}

QByteArrayView ChainLinks::text(Stored stored) const {
    return QByteArrayView(m_hashes.data() + stored.from, qsizetype(stored.size));
}

// Asks about the whole row, so an intact link counts as changed when another link of its row is
// not.
bool ChainLinks::changedRowAt(int64_t sequence) const {
    return std::any_of(m_links.cbegin(), m_links.cend(), [this, sequence](const Link& link) {
        return link.sequence == sequence && rowChanged(link.row);
    });
}

bool ChainLinks::rowChanged(int64_t row) const {
    return std::find(m_misplacedRows.cbegin(), m_misplacedRows.cend(), row) !=
               m_misplacedRows.cend() ||
           std::any_of(m_links.cbegin(), m_links.cend(),
                       [row](const Link& link) { return link.row == row && !link.intact; });
}

void ChainLinks::judge(int64_t low, int64_t high, const std::function<int64_t()>& headSequence,
                       ChainReport& report) {
    // The sort must be stable: links equal in place and row keep the order of adding, a row's own
    // link before its completion.
    std::stable_sort(m_links.begin(), m_links.end(), [](const Link& left, const Link& right) {
        return left.sequence != right.sequence ? left.sequence < right.sequence
                                               : left.row < right.row;
    });
    // The places are visited in rising order, so the links are walked once from low - 1 rather
    // than searched for at each place: searching was a sixth of judging a busy day.
    auto cursor = std::lower_bound(
        m_links.cbegin(), m_links.cend(), low - 1,
        [](const Link& link, int64_t sequence) { return link.sequence < sequence; });
    // The links at a place no lower than any asked before.
    auto at = [&cursor, this](int64_t sequence) -> std::span<const Link> {
        // The cursor only moves forward and stops at the first link of the place, so the same
        // place may be asked twice but a lower one may not.
        while (cursor != m_links.cend() && cursor->sequence < sequence)
            ++cursor;
        auto last = cursor;
        while (last != m_links.cend() && last->sequence == sequence)
            ++last;
        return {cursor, last};
    };
    auto rowOf = [](std::span<const Link> links) { return links.empty() ? 0 : links.front().row; };

    std::span<const Link> before = at(low - 1);
    if (low > 1 && before.empty())
        report.note({ChainFinding::Kind::Removed, 0, rowOf(at(low))});
    for (int64_t sequence = low; sequence <= high; ++sequence) {
        const std::span<const Link> atSequence = at(sequence);
        if (atSequence.empty()) {
            // The gap runs to the next place with a link, at most to high + 1.
            const int64_t next =
                cursor == m_links.cend() ? high + 1 : std::min(cursor->sequence, high + 1);
            report.note({ChainFinding::Kind::Removed, rowOf(before), rowOf(at(next))});
            // With links at 3 and 6, place 4 gives next = 6 and one finding naming both rows;
            // setting 5 here lets the loop step to 6.
            sequence = next - 1;
            before = {};
            continue;
        }
        // Place 1 must have an empty previous hash. After a gap there is nothing to compare with,
        // so the first link's own previous hash is taken as the expected one.
        const QByteArrayView expectedPrevious = sequence == 1    ? QByteArrayView()
                                                : before.empty() ? text(atSequence.front().previous)
                                                                 : text(before.front().hash);
        bool chained = false;
        for (const Link& link : atSequence) {
            ++report.checkedLinks;
            // Only one link per place carries the chain: if rows 7 and 9 both fit at place 12, row
            // 7 stands and row 9 is reported as inserted.
            if (!link.intact || text(link.previous) != expectedPrevious)
                report.note({ChainFinding::Kind::Changed, link.row, 0});
            else if (chained)
                report.note({ChainFinding::Kind::Inserted, link.row, 0});
            else
                chained = true;
        }
        before = atSequence;
    }
    // Links cut off the end leave no gap to see: with high = 9, nothing at 10 and a head of 12,
    // only the head shows the loss.
    if (at(high + 1).empty() && headSequence() > high)
        report.note({ChainFinding::Kind::Removed, rowOf(before), 0});
}
