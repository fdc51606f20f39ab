// The update step of the start-up when nothing newer exists, its updater already in the program
// folder, next to a bare libcurl request for the same check on the same loopback server: the
// cost the step adds to a start-up that asks the service.
#include "BareCurlRequest.h"
#include "RatioReporter.h"
#include "SilentDialogs.h"
#include "platform/sys/FileTimes.h"
#include "platform/sys/ProgramSettings.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "service/SessionSetup.h"
#include "shell/ProgramUpdate.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingLauncher.h"
#include "support/TemporaryProgramFolder.h"
#include "update/UpdateTimes.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <curl/curl.h>

namespace {

const QString kCheck = QStringLiteral("pc_fileUpdate.php");

HttpsTestServer& server() {
    static HttpsTestServer instance;
    static const bool scripted = [] {
        instance.reply(kCheck, "out=N,2018-09-22 14:05:00");
        return true;
    }();
    Q_UNUSED(scripted);
    return instance;
}

// A program folder pointing at the loopback server, with the updater in place and no marker.
struct UpdateFolder {
    TemporaryProgramFolder folder;
    QString programFile;

    UpdateFolder()
        : programFile(folder.path() + QStringLiteral("Kestrum")) {
        folder.writeSettings(QStringLiteral("[Service]\r\nBaseUrl=%1\r\nCaFile=%2\r\n")
                                 .arg(server().baseUrl(), server().caFile()));
        for (const QString& name : {QStringLiteral("CloseRun.exe"), QStringLiteral("Kestrum")})
            QFile(folder.path() + name).open(QIODevice::WriteOnly);
    }
};

void UpdateCheck_Service(benchmark::State& state) {
    UpdateFolder place;
    SessionInfo session;
    ServiceClient service(session);
    ProgramSettings settings(place.folder.path());
    prepareSession(settings, session, service);
    SilentDialogs dialogs;
    RecordingLauncher launcher;
    QWidget window;
    QTimer timerOther;
    bool updating = false;
    ProgramUpdate update({window, [] {}, timerOther, updating}, service, session, settings, dialogs,
                         {place.programFile, launcher});
    const size_t requestsBefore = server().requests().size();
    for (auto _ : state)
        if (!update.run())
            state.SkipWithError("the update step did not go on to the sign-in");
    // Each step asks the service once: fewer would mean it skipped the check.
    if (server().requests().size() - requestsBefore != static_cast<size_t>(state.iterations()))
        state.SkipWithError("the update step did not ask the service once a run");
}

void UpdateCheck_Curl(benchmark::State& state) {
    UpdateFolder place;
    const QDateTime programTime = FileTimes::modified(place.programFile).value_or(QDateTime());
    const std::string url = (server().baseUrl() + kCheck + QStringLiteral("?work=check&fileTime=") +
                             UpdateTimes::checkQueryValue(programTime))
                                .toStdString();
    const std::string ca = server().caFile().toStdString();
    for (auto _ : state)
        if (!bareCurlRequest(url, ca))
            state.SkipWithError("the bare request failed");
}

} // namespace

BENCHMARK(UpdateCheck_Service)->Name("UpdateCheck/Service")->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateCheck_Curl)->Name("UpdateCheck/Curl")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("Service", "Curl");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
