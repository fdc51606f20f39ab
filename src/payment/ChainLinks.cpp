#include "payment/ChainLinks.h"

void ChainLinks::add(int64_t sequence, Link link) {
    m_links[sequence].append(std::move(link));
}

int64_t ChainLinks::rowAt(int64_t sequence) const {
    const auto found = m_links.find(sequence);
    return found == m_links.end() ? 0 : found->second.front().row;
}

void ChainLinks::judge(int64_t low, int64_t high, const std::function<int64_t()>& headSequence,
                       ChainReport& report) const {
    auto note = [&report](ChainFinding finding) {
        if (!report.findings.contains(finding))
            report.findings.append(finding);
    };
    if (low > 1 && !m_links.contains(low - 1))
        note({ChainFinding::Kind::Removed, 0, rowAt(low)});
    for (int64_t sequence = low; sequence <= high; ++sequence) {
        const auto found = m_links.find(sequence);
        if (found == m_links.end()) {
            int64_t next = sequence;
            while (next <= high && !m_links.contains(next))
                ++next;
            note({ChainFinding::Kind::Removed, rowAt(sequence - 1), rowAt(next)});
            sequence = next - 1;
            continue;
        }
        const QList<Link>& atSequence = found->second;
        const auto before = m_links.find(sequence - 1);
        const QByteArray expectedPrevious = sequence == 1             ? QByteArray()
                                            : before == m_links.end() ? atSequence.front().previous
                                                                      : before->second.front().hash;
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
    if (!m_links.contains(high + 1) && headSequence() > high)
        note({ChainFinding::Kind::Removed, rowAt(high), 0});
}
