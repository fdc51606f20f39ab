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

// Gives a fetched file the time the service states for it. Throws when the text is not a time.
void setServiceFileTime(const QString& path, const QString& serviceTime) {
    const std::optional<QDateTime> time = UpdateTimes::fromServiceText(serviceTime);
    if (!time)
        throw std::runtime_error(
            QStringLiteral("「%1」不是有效的日期時間").arg(serviceTime).toStdString());
    if (!FileTimes::setModified(path, *time))
        throw std::runtime_error(QStringLiteral("無法設定 %1 的檔案時間").arg(path).toStdString());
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
    const UpdateSigningKey key = UpdateSigningKey::fromSettings(m_settings.values());
    const SignedDownload downloads(m_service, key);

    if (!QFile::exists(updaterPath())) {
        // Only the file time of this reply is used; the download tells whether the file is there.
        const ServiceReply reply = m_service.ServiceGet(
            kCheckPath + QStringLiteral("&fileName=") + UpdateFiles::kUpdater, kComma);
        const Fetch updater =
            fetch(downloads, kDownloadPath + QStringLiteral("&fileName=") + UpdateFiles::kUpdater,
                  updaterPath());
        if (updater != Fetch::Kept)
            return updater == Fetch::Rejected;
        setServiceFileTime(updaterPath(), reply.field(1));
    }

    const QDateTime programTime = FileTimes::modified(m_program.file).value_or(QDateTime());
    const ServiceReply check =
        m_service.ServiceGet(kCheckPath + UpdateTimes::checkQueryValue(programTime), kComma);
    m_parts.gb_Update = false;
    // A refused or failed check is not worth a word: the counter works on as it is.
    if (check.field(0) != u"Y")
        return true;
    ShowNotice(m_dialogs, QStringLiteral("按確定後開始下載新版程式！"),
               m_parts.window.windowTitle());
    return prepareNewVersion(downloads, check.field(1));
}

// Fetches the new version and tells the updater what to do with it.
bool ProgramUpdate::prepareNewVersion(const SignedDownload& downloads, const QString& fileTime) {
    // An updater that is not ours is never started, so nothing is fetched for it.
    const QString updaterProblem = downloads.problemWith(updaterPath());
    if (!updaterProblem.isEmpty()) {
        notice(kErrorPrefix + updaterProblem);
        return true;
    }
    const QString newProgram = m_session.AppDir + UpdateFiles::kNewProgram;
    const Fetch fetched = fetch(downloads, kDownloadPath, newProgram);
    if (fetched != Fetch::Kept)
        return fetched == Fetch::Rejected;

    try {
        UpdaterInstructions{m_parts.window.windowTitle(), m_program.file, newProgram}.writeTo(
            m_session.AppDir + UpdateFiles::kInstructions);
        m_parts.gb_Update = true;
    } catch (const std::runtime_error& error) {
        notice(kErrorPrefix + QString::fromUtf8(error.what()));
    }
    if (m_parts.gb_Update)
        startUpdaterOnceActive();
    setServiceFileTime(newProgram, fileTime);
    return false;
}

ProgramUpdate::Fetch ProgramUpdate::fetch(const SignedDownload& downloads,
                                          const QString& pathWithQuery, const QString& filePath) {
    const SignedDownload::Result result = downloads.fetch(pathWithQuery, filePath);
    if (result.outcome == SignedDownload::Outcome::Kept)
        return Fetch::Kept;
    notice(kErrorPrefix + result.message);
    // A service that gave a file we cannot keep never locks the counter out: the start-up goes
    // on with the running version.
    return result.outcome == SignedDownload::Outcome::Rejected ? Fetch::Rejected : Fetch::Failed;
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
