/*
 * Starts the clock at the time given; it does not advance by itself.
 */
#include "support/TestClock.h"

TestClock::TestClock(QDateTime now)
    : m_now(std::move(now)) {}
