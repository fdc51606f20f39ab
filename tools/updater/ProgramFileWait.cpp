/*
 * Polls the program file by trying to open it for writing, until that works, the file is absent or
 * the limit has passed.
 */
#include "ProgramFileWait.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace {

constexpr int kPollMs = 100;

bool replaceable(const QString& programFile) {
    QFile file(programFile);
    // ExistingOnly: opening for writing must never create the file it waits for.
    return !file.exists() || file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

} // namespace

ProgramFileWait::ProgramFileWait(int limitMs)
    : m_limitMs(limitMs) {}

bool ProgramFileWait::untilReplaceable(const QString& programFile) const {
    const QDeadlineTimer deadline(m_limitMs);
    // Tested before the deadline, so a limit of 0 still gives one try.
    while (!replaceable(programFile)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}
