// The update check's reply: "Y" and the newer version's file time when there is one.
#include "FuzzInput.h"
#include "service/ServiceReply.h"
#include "update/UpdateTimes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ServiceReply check = ServiceReply::fromBody(fuzzBytes(data, size), kComma);
    if (check.field(0) != u"Y")
        return 0;
    const std::optional<QDateTime> fileTime = UpdateTimes::fromServiceText(check.field(1));
    if (fileTime) {
        FUZZ_CHECK(fileTime->isValid());
        (void)UpdateTimes::checkQueryValue(*fileTime);
    }
    return 0;
}
