#pragma once

// The fixed waits of a transaction, the same on both sides.
namespace TransactionTimes {

// Once the clerk confirms a cash payment the counter takes events for this long before it posts.
constexpr int kPayPauseMs = 100;
// The counter pauses this long between thermal copies for the printer's cutter.
constexpr int kCopyGapMs = 500;
// One pause before the posting, two between three copies.
constexpr double kFixedWaitsMs = kPayPauseMs + 2 * kCopyGapMs;

} // namespace TransactionTimes
