#include "payment/ChainLinks.h"

#include <algorithm>

void ChainLinks::add(Link link) {
    m_links.push_back(std::move(link));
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
        const QByteArray expectedPrevious = sequence == 1    ? QByteArray()
                                            : before.empty() ? atSequence.front().previous
                                                             : before.front().hash;
        bool chained = false;
        for (const Link& link : atSequence) {
            ++report.checkedLinks;
            if (!link.intact || link.previous != expectedPrevious)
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
