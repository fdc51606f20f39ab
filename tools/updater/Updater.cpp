#include "Updater.h"

#include "ProgramFileWait.h"
#include "ProgramStart.h"
#include "ProgramSwap.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramSettings.h"
#include "update/UpdateFiles.h"
#include "update/UpdateSigningKey.h"
#include "update/UpdaterInstructions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

Updater::Updater(const QString& folder, Limits limits)
    : m_folder(QDir(folder).absolutePath())
    , m_limits(limits)
    , m_log(m_folder) {}

bool Updater::run() {
    const QString instructionsPath = QDir(m_folder).filePath(UpdateFiles::kInstructions);
    UpdaterInstructions instructions;
    try {
        instructions = UpdaterInstructions::readFrom(instructionsPath);
    } catch (const std::runtime_error& error) {
        m_log.write(QStringLiteral("不更新：%1").arg(QString::fromUtf8(error.what())));
        return false;
    }
    // Acted on once: a later start of the updater must not repeat an old update.
    QFile::remove(instructionsPath);
    // The instructions move files only inside the program folder the updater belongs to.
    if (!inFolder(instructions.programFile) || !inFolder(instructions.updateFile)) {
        m_log.write(
            QStringLiteral("不更新：CloseRun.ini 指向程式資料夾 %1 以外的檔案").arg(m_folder));
        return false;
    }
    m_log.write(
        QStringLiteral("更新 %1，新版 %2").arg(instructions.programFile, instructions.updateFile));
    if (!ProgramFileWait(m_limits.waitForProgramMs).untilReplaceable(instructions.programFile)) {
        // The program still runs: it stays as it is, and nothing else is started beside it.
        m_log.write(QStringLiteral("放棄更新：程式在 %1 秒內沒有結束，保留原程式")
                        .arg(m_limits.waitForProgramMs / 1000.0));
        return false;
    }
    if (!install(instructions)) {
        startPrevious(instructions);
        return false;
    }
    return !instructions.autoRun || startNewVersion(instructions);
}

bool Updater::install(const UpdaterInstructions& instructions) {
    const QString& newFile = instructions.updateFile;
    if (!QFileInfo::exists(newFile)) {
        m_log.write(QStringLiteral("不更新：沒有新版程式 %1").arg(newFile));
        return false;
    }
    // Checked here again, right before it is installed: a file put into the folder by hand, or
    // changed since the program fetched it, is never installed.
    const UpdateSigningKey key = UpdateSigningKey::fromSettings(
        IniFile(QDir(m_folder).filePath(ProgramSettings::kFileName)));
    if (const QString problem = key.problemWithSignedFile(newFile); !problem.isEmpty()) {
        m_log.write(QStringLiteral("拒絕新版：%1，已刪除").arg(problem));
        QFile::remove(newFile);
        QFile::remove(UpdateFiles::signaturePathOf(newFile));
        return false;
    }
    const ProgramSwap swap(instructions.programFile);
    try {
        if (QFileInfo::exists(instructions.programFile)) {
            swap.backUp();
            m_log.write(QStringLiteral("原程式備份為 %1").arg(swap.backupPath()));
        }
        swap.install(newFile);
    } catch (const std::runtime_error& error) {
        m_log.write(QStringLiteral("不更新：%1").arg(QString::fromUtf8(error.what())));
        return false;
    }
    QFile::remove(UpdateFiles::signaturePathOf(newFile));
    m_log.write(QStringLiteral("新版已就位"));
    return true;
}

bool Updater::startNewVersion(const UpdaterInstructions& instructions) {
    const ProgramStart::Outcome started =
        ProgramStart(m_limits.watchStartMs).start(instructions.programFile);
    if (started.problem.isEmpty()) {
        m_log.write(QStringLiteral("已啟動新版（程序 %1）").arg(started.processId));
        return true;
    }
    m_log.write(QStringLiteral("新版%1，還原原程式").arg(started.problem));
    const ProgramSwap swap(instructions.programFile);
    try {
        swap.restore();
    } catch (const std::runtime_error& error) {
        m_log.write(QStringLiteral("無法還原：%1").arg(QString::fromUtf8(error.what())));
        return false;
    }
    m_log.write(QStringLiteral("已還原原程式，備份 %1 保留").arg(swap.backupPath()));
    startPrevious(instructions);
    return false;
}

// The counter closed for the update; whatever became of it, the office gets its program back.
void Updater::startPrevious(const UpdaterInstructions& instructions) {
    if (!instructions.autoRun || !QFileInfo::exists(instructions.programFile))
        return;
    const ProgramStart::Outcome started =
        ProgramStart(m_limits.watchStartMs).start(instructions.programFile);
    m_log.write(started.problem.isEmpty()
                    ? QStringLiteral("已啟動原程式（程序 %1）").arg(started.processId)
                    : QStringLiteral("原程式%1").arg(started.problem));
}

// Compared as the system resolves them, so a link or "..\" in the path neither hides a folder
// elsewhere nor refuses the program folder itself.
bool Updater::inFolder(const QString& path) const {
    const QString folder =
        QFileInfo(QFileInfo(QDir::fromNativeSeparators(path)).absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && folder == QFileInfo(m_folder).canonicalFilePath();
}
