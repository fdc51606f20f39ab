// ServicePost round trips next to a bare libcurl request to the same loopback server with the
// same body, each opening its own verified connection.
#include "BareCurlRequest.h"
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
    // Runs once, on the first call. Both benchmarks post to this path, so the name here must match
    // the ones they use.
    static const bool scripted = [] {
        instance.reply(QStringLiteral("pc_managefeepay4_pay.php"), "out=Y,P000123,OK");
        return true;
    }();
    Q_UNUSED(scripted);
    return instance;
}

// Shared by both benchmarks, so the two sides send the same fields. The remark is not ASCII, which
// brings text beyond plain letters and digits into the encoding.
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
    // The client is built once, outside the timing; the loop measures complete ServicePost calls,
    // including the handling of the reply.
    const ServiceClient client(session, transport);
    for (auto _ : state) {
        const ServiceReply reply =
            client.ServicePost(QStringLiteral("pc_managefeepay4_pay.php"), paymentFields(), kComma);
        // A refused reply marks the run as failed, so an error answer is not reported as a valid
        // time.
        if (reply.refused())
            state.SkipWithError("the service post failed");
    }
}

void ServicePost_Curl(benchmark::State& state) {
    const std::string url = server().baseUrl().toStdString() + "pc_managefeepay4_pay.php";
    const std::string ca = server().caFile().toStdString();
    // Encoded once before the loop, so the bare side's time covers the request alone. The array
    // must outlive the loop, as each request reads from it.
    const QByteArray body = paymentFields().encoded();
    for (auto _ : state)
        if (!bareCurlRequest(url, ca, body))
            state.SkipWithError("the bare request failed");
}

} // namespace

BENCHMARK(ServicePost_Service)->Name("ServicePost/Service")->Unit(benchmark::kMillisecond);
BENCHMARK(ServicePost_Curl)->Name("ServicePost/Curl")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Sets up libcurl's global state before either benchmark creates a handle.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    // These words must match the parts after the slash in the benchmark names above.
    RatioReporter reporter("Service", "Curl");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
