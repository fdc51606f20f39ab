// The web service's reply body, split the two ways the operations split it.
#include "FuzzInput.h"
#include "service/ServiceReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = fuzzBytes(data, size);
    for (const QChar separator : {kComma, kLineFeed}) {
        const ServiceReply reply = ServiceReply::fromBody(body, separator);
        // Whatever came, there is a status to read and never more fields than a reply may hold.
        FUZZ_CHECK(reply.count() >= 1);
        FUZZ_CHECK(reply.count() <= ServiceReply::kFieldLimit);
        if (reply.refused())
            (void)reply.message();
    }
    return 0;
}
