// A reply whose field 1 is a JSON array of objects, read member by member into a table, as the
// door notices are.
#include "FuzzInput.h"
#include "access/NoticeTable.h"
#include "service/JsonField.h"
#include "service/ServiceReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

void readEveryMember(const QJsonValue& object) {
    for (const QString& name : {NoticeTable::UserId, NoticeTable::UserName, NoticeTable::id,
                                NoticeTable::Notify1, QStringLiteral("")}) {
        try {
            (void)JsonField(object, name);
        } catch (const std::runtime_error&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ServiceReply reply = ServiceReply::fromBody(fuzzBytes(data, size), kLineFeed);
    const QJsonDocument document = QJsonDocument::fromJson(reply.field(1).toUtf8());
    readEveryMember(document.object());
    for (const QJsonValue element : document.array())
        readEveryMember(element);

    NoticeTable notices;
    try {
        notices.fillFrom(reply);
        notices.applyVoiceKinds();
    } catch (const std::runtime_error&) {
    }
    // A record comes from one object of the array, and only from one.
    FUZZ_CHECK(notices.RecordCount() <= document.array().size());
    return 0;
}
