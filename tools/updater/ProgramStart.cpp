#include "ProgramStart.h"

#include <QFileInfo>
#include <QProcess>

namespace {

constexpr int kStartLimitMs = 10'000;

} // namespace

ProgramStart::ProgramStart(int watchMs)
    : m_watchMs(watchMs) {}

ProgramStart::Outcome ProgramStart::start(const QString& programFile) const {
    // A QProcess ends its program when it is destroyed, and the updater ends right after a
    // program that runs on; so the object of a running program is deliberately never destroyed.
    auto* process = new QProcess;
    process->setProgram(programFile);
    process->setWorkingDirectory(QFileInfo(programFile).absolutePath());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    QString problem;
    if (!process->waitForStarted(kStartLimitMs))
        problem = QStringLiteral("無法啟動：%1").arg(process->errorString());
    else if (process->waitForFinished(m_watchMs))
        problem = QStringLiteral("啟動後立即結束（結束碼 %1）").arg(process->exitCode());
    if (!problem.isEmpty()) {
        delete process;
        return {problem};
    }
    return {QString(), process->processId()};
}
