#include "payment/ChainLinks.h"

#include <algorithm>

namespace {

constexpr size_t HexHashSize = 64;

} // namespace

void ChainLinks::reserve(qsizetype rows) {
    m_links.reserve(2 * size_t(rows));
    m_hashes.reserve(2 * 2 * HexHashSize * size_t(rows));
}

void ChainLinks::add(int64_t sequence, int64_t row, QByteArrayView previous, QByteArrayView hash,
                     bool intact) {
    m_links.push_back({sequence, row, store(previous), store(hash), intact});
}

ChainLinks::Stored ChainLinks::store(QByteArrayView hash) {
    const Stored stored{m_hashes.size(), size_t(hash.size())};
    m_hashes.append(hash.data(), size_t(hash.size()));
    return stored;
}

QByteArrayView ChainLinks::text(Stored stored) const {
    return QByteArrayView(m_hashes.data() + stored.from, qsizetype(stored.size));
}

std::span<const ChainLinks::Link> ChainLinks::at(int64_t sequence) const {
    const auto [first, last] = std::equal_range(
        m_links.cbegin(), m_links.cend(), sequence, [](const auto& left, const auto& right) {
            if constexpr (std::is_same_v<std::decay_t<decltype(left)>, Link>)
                return left.sequence < right;
            else
                return left < right.sequence;
        });
    return {first, last};
}

int64_t ChainLinks::rowAt(int64_t sequence) const {
    const std::span<const Link> links = at(sequence);
    return links.empty() ? 0 : links.front().row;
}

void ChainLinks::judge(int64_t low, int64_t high, const std::function<int64_t()>& headSequence,
                       ChainReport& report) {
    std::stable_sort(m_links.begin(), m_links.end(), [](const Link& left, const Link& right) {
        return left.sequence != right.sequence ? left.sequence < right.sequence
                                               : left.row < right.row;
    });
    auto note = [&report](ChainFinding finding) {
        if (!report.findings.contains(finding))
            report.findings.append(finding);
    };
    if (low > 1 && at(low - 1).empty())
        note({ChainFinding::Kind::Removed, 0, rowAt(low)});
    for (int64_t sequence = low; sequence <= high; ++sequence) {
        const std::span<const Link> atSequence = at(sequence);
        if (atSequence.empty()) {
            int64_t next = sequence;
            while (next <= high && at(next).empty())
                ++next;
            note({ChainFinding::Kind::Removed, rowAt(sequence - 1), rowAt(next)});
            sequence = next - 1;
            continue;
        }
        const std::span<const Link> before = at(sequence - 1);
        const QByteArrayView expectedPrevious = sequence == 1    ? QByteArrayView()
                                                : before.empty() ? text(atSequence.front().previous)
                                                                 : text(before.front().hash);
        bool chained = false;
        for (const Link& link : atSequence) {
            ++report.checkedLinks;
            if (!link.intact || text(link.previous) != expectedPrevious)
                note({ChainFinding::Kind::Changed, link.row, 0});
            else if (chained)
                note({ChainFinding::Kind::Inserted, link.row, 0});
            else
                chained = true;
        }
    }
    if (at(high + 1).empty() && headSequence() > high)
        note({ChainFinding::Kind::Removed, rowAt(high), 0});
}
