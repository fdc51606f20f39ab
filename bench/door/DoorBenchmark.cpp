// A relay of 1,000 door notices through the counter (list query, one controller exchange and
// one report per notice) next to the bare exchanges and requests the same relay needs: one
// libcurl query, then per notice a fresh TCP connection carrying the prepared frame and its
// 22-byte reply, and one libcurl post.
#include "BackgroundDoorController.h"
#include "RatioReporter.h"
#include "access/ControllerFrame.h"
#include "access/ControllerLink.h"
#include "access/ControllerReply.h"
#include "access/ControllerUser.h"
#include "access/NoticeRelay.h"
#include "access/NoticeTable.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>
#include <curl/curl.h>

namespace {

constexpr int NoticeCount = 1000;

// The two servers that both sides talk to, with replies set up in advance, so that the sides
// differ only in their client code.
struct Peers {
    HttpsTestServer service;
    devices::BackgroundDoorController controller;
    QByteArray noticeReply;

    Peers() {
        // Notice i carries user and notice id i and card 3500000 + i, so notice 1 has card
        // 3500001; Relay_Bare builds its frames from the same numbers.
        QJsonArray notices;
        for (int i = 1; i <= NoticeCount; ++i)
            notices.append(QJsonObject{{"UserId", i},
                                       {"CardNo", QString::number(3500000 + i)},
                                       {"UserName", "住戶"},
                                       {"VoiceKind", 0},
                                       {"UserPwd", "1234"},
                                       {"id", i},
                                       {"Notify1", 0},
                                       {"Notify2", 1},
                                       {"Notify3", 0}});
        noticeReply = "out=Y\n" + QJsonDocument(notices).toJson(QJsonDocument::Compact);
        service.reply(QStringLiteral("app_getNotify.php"), noticeReply);
        service.reply(QStringLiteral("app_setNotify.php"), "out=Y,門禁通知已回報");
    }
};

Peers& peers() {
    // Made on the first call, which comes from a benchmark and so after main has created the
    // QApplication.
    static Peers instance;
    return instance;
}

// Builds the relay and its widgets once, outside the timed loop; a pass is one button click. The
// widgets are declared before link and relay and are therefore destroyed after them.
void Relay_Counter(benchmark::State& state) {
    Peers& p = peers();
    SessionInfo session;
    session.ServiceBaseUrl = p.service.baseUrl();
    session.AccountId = QStringLiteral("A001");
    session.CommunityId = QStringLiteral("C01");
    TransportSettings transport;
    transport.extraCaFile = p.service.caFile();
    const ServiceClient service(session, transport);
    RecordingDialogs dialogs;
    QWidget window;
    QLineEdit Edit8(QStringLiteral("127.0.0.1"));
    QLineEdit Edit9(QString::number(p.controller.port()));
    QPlainTextEdit Memo3;
    int gi_TID = 1;
    ControllerLink link({Edit8, Edit9, Memo3, gi_TID});
    QPushButton Button7;
    QCheckBox CheckBox1;
    QLineEdit Edit17;
    QTimer Timer1;
    NoticeTable fd_Notify_;
    NoticeRelay relay({Button7, CheckBox1, Edit17, Timer1, fd_Notify_, window}, link, service,
                      session, dialogs);
    for (auto _ : state) {
        // Keeps the log of one pass from growing into the next.
        Memo3.clear();
        relay.Button7Click();
        fd_Notify_.Last();
        // The table is read straight after the click, so Button7Click has to finish the relay
        // before it returns. The check takes the record count and the remark of the last notice.
        if (fd_Notify_.RecordCount() != NoticeCount ||
            fd_Notify_.FieldByName(NoticeTable::remark).AsString() != ControllerReply::UserWritten)
            state.SkipWithError("the relay did not deliver every notice");
    }
}

// Write callback for libcurl, which may deliver a reply in several pieces, hence the append.
// Returning anything but the number of bytes received makes the transfer fail.
size_t collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// Sends a GET when post is null, otherwise a POST. The handle is made and dropped per request, so
// no connection is reused. libcurl does not copy the post data, so it must live until the transfer
// ends. Success means the transfer worked and the reply starts with "out=Y".
bool curlRequest(const std::string& url, const std::string& ca, const QByteArray* post) {
    std::string reply;
    CURL* handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_CAINFO, ca.c_str());
    if (post)
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, post->constData());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
    const bool done = curl_easy_perform(handle) == CURLE_OK && reply.rfind("out=Y", 0) == 0;
    curl_easy_cleanup(handle);
    return done;
}

bool bareExchange(quint16 port, const QByteArray& frame) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(3000))
        return false;
    socket.write(frame);
    QByteArray reply;
    // TCP may split the reply, say into 10 and 12 bytes, so reading goes on until the full length
    // is there or nothing arrives for 3 seconds. The wait also sends the frame written above, as
    // no event loop runs here.
    while (reply.size() < ControllerReply::WriteUserLength && socket.waitForReadyRead(3000))
        reply += socket.readAll();
    return reply.size() == ControllerReply::WriteUserLength;
}

void Relay_Bare(benchmark::State& state) {
    Peers& p = peers();
    const std::string base = p.service.baseUrl().toStdString();
    const std::string ca = p.service.caFile().toStdString();
    QList<QByteArray> frames;
    QList<QByteArray> posts;
    // Frames and post bodies are prepared before the timing, leaving only the traffic in the loop.
    for (int i = 1; i <= NoticeCount; ++i) {
        const ControllerUser user{QStringLiteral("住戶"), QStringLiteral("1234"), 2, 3500000 + i,
                                  i};
        frames << ControllerFrame::frame(quint16(i), ControllerFrame::writeUser(user));
        posts << "communityid=C01&id=" + QByteArray::number(i);
    }
    for (auto _ : state) {
        bool done = curlRequest(base + "app_getNotify.php?communityid=C01", ca, nullptr);
        // A notice is reported only after the controller has answered it, and the first failure
        // ends the pass.
        for (int i = 0; done && i < NoticeCount; ++i)
            done = bareExchange(p.controller.port(), frames[i]) &&
                   curlRequest(base + "app_setNotify.php", ca, &posts[i]);
        if (!done)
            state.SkipWithError("a bare exchange or request failed");
    }
}

} // namespace

// One iteration is already 1,000 notices, so the count is fixed instead of being left to the
// library.
BENCHMARK(Relay_Counter)->Name("Relay1000/Counter")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Relay_Bare)->Name("Relay1000/Bare")->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    // Has to be set before the QApplication is made, which picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Done up front, as the first curl_easy_init would otherwise do it inside the timed pass.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("Counter", "Bare");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
