/*
 * Launches a program through QProcess, waits first for its start and then for an early end, and
 * turns either failure into a problem text.
 */
#include "ProgramStart.h"

#include <QFileInfo>
#include <QProcess>
#include <memory>

namespace {

constexpr int kStartLimitMs = 10'000;

} // namespace

QProcess* ProgramStart::s_leftRunning = nullptr;

ProgramStart::ProgramStart(int watchMs)
    : m_watchMs(watchMs) {}

ProgramStart::Outcome ProgramStart::start(const QString& programFile) const {
    auto process = std::make_unique<QProcess>();
    process->setProgram(programFile);
    process->setWorkingDirectory(QFileInfo(programFile).absolutePath());
    // With pipes instead, the program would lose its streams when the updater ends.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    QString problem;
    // With a watch of 3000 ms, a program that exits after 1 s counts as failed, even with exit
    // code 0.
    if (!process->waitForStarted(kStartLimitMs))
        problem = QStringLiteral("無法啟動：%1").arg(process->errorString());
    else if (process->waitForFinished(m_watchMs))
        problem = QStringLiteral("啟動後立即結束（結束碼 %1）").arg(process->exitCode());
    if (!problem.isEmpty())
        return {problem};
    const qint64 processId = process->processId();
    s_leftRunning = process.release();
    return {QString(), processId};
}
