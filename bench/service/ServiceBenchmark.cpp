// ServicePost round trips next to a bare libcurl request to the same loopback server with the
// same body, each opening its own verified connection.
#include "RatioReporter.h"
#include "service/FormFields.h"
#include "service/ServiceClient.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "support/HttpsTestServer.h"

#include <curl/curl.h>

namespace {

HttpsTestServer& server() {
    static HttpsTestServer instance;
    static const bool scripted = [] {
        instance.reply(QStringLiteral("pc_managefeepay4_pay.php"), "out=Y,P000123,OK");
        return true;
    }();
    Q_UNUSED(scripted);
    return instance;
}

const FormFields& paymentFields() {
    static const FormFields fields{
        {"accountid", "A001"},      {"communityid", "C01"}, {"addressid", "1024"},
        {"PayType", "1"},           {"mqty", "3"},          {"amount", "6900"},
        {"remark", "三個月管理費"}, {"discount", "1"}};
    return fields;
}

void ServicePost_Service(benchmark::State& state) {
    SessionInfo session;
    session.ServiceBaseUrl = server().baseUrl();
    TransportSettings transport;
    transport.extraCaFile = server().caFile();
    const ServiceClient client(session, transport);
    for (auto _ : state) {
        const ServiceReply reply =
            client.ServicePost(QStringLiteral("pc_managefeepay4_pay.php"), paymentFields(), kComma);
        if (reply.refused())
            state.SkipWithError("the service post failed");
    }
}

size_t discard(char*, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(size * count, ' ');
    return size * count;
}

void ServicePost_Curl(benchmark::State& state) {
    const std::string url = server().baseUrl().toStdString() + "pc_managefeepay4_pay.php";
    const std::string ca = server().caFile().toStdString();
    const QByteArray body = paymentFields().encoded();
    for (auto _ : state) {
        std::string reply;
        CURL* handle = curl_easy_init();
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(handle) != CURLE_OK)
            state.SkipWithError("the bare request failed");
        curl_easy_cleanup(handle);
    }
}

} // namespace

BENCHMARK(ServicePost_Service)->Name("ServicePost/Service")->Unit(benchmark::kMillisecond);
BENCHMARK(ServicePost_Curl)->Name("ServicePost/Curl")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("Service", "Curl");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
