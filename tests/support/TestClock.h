#pragma once

#include "platform/sys/Clock.h"

// A clock that shows whatever time the test sets. Header only: the benchmarks and fuzz targets,
// built without the tests' support library, set their time with it too.
class TestClock final : public Clock {
public:
    explicit TestClock(QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(9, 30, 0)))
        : m_now(std::move(now)) {}

    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now;
};
