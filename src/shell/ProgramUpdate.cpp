#include "shell/ProgramUpdate.h"

#include "platform/sys/FileTimes.h"
#include "platform/sys/ProgramLauncher.h"
#include "platform/sys/ProgramSettings.h"
#include "platform/sys/UpdateMarker.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "service/ShowNotice.h"
#include "update/SignedDownload.h"
#include "update/UpdateFiles.h"
#include "update/UpdateSigningKey.h"
#include "update/UpdateTimes.h"
#include "update/UpdaterInstructions.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

namespace {

const QString kCheckPath = QStringLiteral("pc_fileUpdate.php?work=check&fileTime=");
const QString kDownloadPath = QStringLiteral("pc_fileUpdate.php?work=download");
const QString kErrorPrefix = QStringLiteral("更新錯誤：");

[[noreturn]] void fail(const QString& problem) {
    throw std::runtime_error(problem.toStdString());
}

// The file time a check reply states for file. Read before anything is fetched: a file the
// service cannot date is not worth its download.
QDateTime statedFileTime(const ServiceReply& reply, const QString& file) {
    if (const std::optional<QDateTime> time = UpdateTimes::fromServiceText(reply.field(1)))
        return *time;
    // A refusal or a failed request holds its message where the time should be.
    fail(QStringLiteral("查詢 %1 的檔案時間失敗：%2")
             .arg(file, reply.refused()
                            ? reply.message()
                            : QStringLiteral("「%1」不是有效的日期時間").arg(reply.field(1))));
}

void setFileTime(const QString& path, const QDateTime& time) {
    if (!FileTimes::setModified(path, time))
        fail(QStringLiteral("無法設定 %1 的檔案時間").arg(path));
}

void fetch(const SignedDownload& downloads, const QString& pathWithQuery, const QString& filePath) {
    if (const QString problem = downloads.fetch(pathWithQuery, filePath); !problem.isEmpty())
        fail(problem);
}

} // namespace

ProgramUpdate::ProgramUpdate(Parts parts, const ServiceClient& service, const SessionInfo& session,
                             const ProgramSettings& settings, Dialogs& dialogs,
                             RunningProgram program)
    : m_parts(parts)
    , m_service(service)
    , m_session(session)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_program(std::move(program)) {}

bool ProgramUpdate::run() {
    if (updateInProgress(m_session.AppDir)) {
        m_parts.enablePrinting();
        return true;
    }
    m_parts.gb_Update = false;
    try {
        return !prepareUpdate();
    } catch (const std::exception& error) {
        // A counter that starts before the network, or a service that cannot hand out its
        // files, must not lock the clerk out: the sign-in follows with the version that runs.
        m_parts.gb_Update = false;
        notice(kErrorPrefix + QString::fromUtf8(error.what()));
        return true;
    }
}

// True once a new version and the updater's instructions are in place.
bool ProgramUpdate::prepareUpdate() {
    const UpdateSigningKey key = UpdateSigningKey::fromSettings(m_settings.values());
    const SignedDownload downloads(m_service, key);
    if (!QFile::exists(updaterPath()))
        fetchUpdater(downloads);

    const QDateTime programTime = FileTimes::modified(m_program.file).value_or(QDateTime());
    const ServiceReply check =
        m_service.ServiceGet(kCheckPath + UpdateTimes::checkQueryValue(programTime), kComma);
    // A refused or failed check is not worth a word: the counter works on as it is, and the
    // sign-in tells of a service it cannot reach.
    if (check.field(0) != u"Y")
        return false;
    const QDateTime newProgramTime = statedFileTime(check, UpdateFiles::kNewProgram);
    ShowNotice(m_dialogs, QStringLiteral("按確定後開始下載新版程式！"),
               m_parts.window.windowTitle());
    prepareNewVersion(downloads, newProgramTime);
    return true;
}

// Fetches the new version and tells the updater what to do with it.
void ProgramUpdate::prepareNewVersion(const SignedDownload& downloads, const QDateTime& fileTime) {
    if (!downloads.problemWith(updaterPath()).isEmpty()) {
        setUnsignedUpdaterAside();
        fetchUpdater(downloads);
    }
    const QString newProgram = m_session.AppDir + UpdateFiles::kNewProgram;
    const UpdaterInstructions instructions{m_parts.window.windowTitle(), m_program.file,
                                           newProgram};
    // Instructions that cannot be written for this program's path never can: found out before
    // the download, not after it at every start.
    (void)instructions.encoded();
    fetch(downloads, kDownloadPath, newProgram);
    try {
        setFileTime(newProgram, fileTime);
        instructions.writeTo(m_session.AppDir + UpdateFiles::kInstructions);
    } catch (...) {
        // Without its instructions the new version is never installed; it is fetched anew.
        QFile::remove(newProgram);
        QFile::remove(UpdateFiles::signaturePathOf(newProgram));
        throw;
    }
    m_parts.gb_Update = true;
    startUpdaterOnceActive();
}

// Fetches our updater, dated as the service states.
void ProgramUpdate::fetchUpdater(const SignedDownload& downloads) {
    // Only the file time of this reply is used; the download tells whether the file is there.
    const ServiceReply reply = m_service.ServiceGet(
        kCheckPath + QStringLiteral("&fileName=") + UpdateFiles::kUpdater, kComma);
    const QDateTime fileTime = statedFileTime(reply, UpdateFiles::kUpdater);
    fetch(downloads, kDownloadPath + QStringLiteral("&fileName=") + UpdateFiles::kUpdater,
          updaterPath());
    setFileTime(updaterPath(), fileTime);
}

// An updater that is not ours, from before updates were signed or changed since, is never
// started. It is kept aside for whoever looks into it, and ours fetched in its place.
void ProgramUpdate::setUnsignedUpdaterAside() {
    const QString aside = m_session.AppDir + UpdateFiles::kUnsignedUpdater;
    QFile::remove(aside);
    QFile updater(updaterPath());
    if (!updater.rename(aside))
        fail(QStringLiteral("無法將 %1 改名為 %2：%3")
                 .arg(UpdateFiles::kUpdater, UpdateFiles::kUnsignedUpdater, updater.errorString()));
    QFile::remove(UpdateFiles::signaturePathOf(updaterPath()));
}

// The window may have become active while the notice was open, before the update was ready;
// it then becomes active no more, so it is told again once the start-up has ended.
void ProgramUpdate::startUpdaterOnceActive() {
    if (m_parts.window.isActiveWindow())
        QCoreApplication::postEvent(&m_parts.window, new QEvent(QEvent::WindowActivate));
}

bool ProgramUpdate::FormActivate() {
    // Activations follow each other quickly while the window closes; one updater is enough.
    if (!m_parts.gb_Update || m_updaterStarted)
        return false;
    const QString problem = startUpdater();
    if (problem.isEmpty()) {
        m_updaterStarted = true;
        m_parts.TimerOther.start();
        return false;
    }
    m_parts.gb_Update = false;
    notice(kErrorPrefix + problem);
    return true;
}

QString ProgramUpdate::startUpdater() {
    const UpdateSigningKey key = UpdateSigningKey::fromSettings(m_settings.values());
    // Checked again right before it runs: the file may have changed since it was fetched.
    const QString problem = SignedDownload(m_service, key).problemWith(updaterPath());
    if (!problem.isEmpty())
        return problem;
    QFile updater(updaterPath());
    // A fetched file is not yet executable where the system asks for that.
    if (!updater.setPermissions(updater.permissions() | QFileDevice::ExeOwner |
                                QFileDevice::ExeUser))
        return QStringLiteral("無法將 %1 設為可執行：%2")
            .arg(UpdateFiles::kUpdater, updater.errorString());
    if (!m_program.launcher.startDetached(updaterPath()))
        return QStringLiteral("無法啟動 %1").arg(UpdateFiles::kUpdater);
    return {};
}

QString ProgramUpdate::updaterPath() const {
    return m_session.AppDir + UpdateFiles::kUpdater;
}

void ProgramUpdate::notice(const QString& text) {
    ShowNotice(m_dialogs, text, m_parts.window.windowTitle());
}
