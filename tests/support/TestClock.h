#pragma once

#include "platform/sys/Clock.h"

// A clock that shows whatever time the test sets.
class TestClock final : public Clock {
public:
    explicit TestClock(QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(9, 30, 0)));

    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now;
};
