/*
 * Replaces a table's records with the objects of a reply's JSON array. The text is parsed before
 * the table is touched, so malformed JSON leaves the old records in place; after that each object
 * is appended, filled and posted in turn.
 */
#include "service/FillFromJsonArray.h"

#include "platform/dataset/MemoryTable.h"
#include "service/JsonField.h"
#include "service/ServiceReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>
#include <utility>

namespace {

QJsonArray arrayIn(const QString& json) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw std::runtime_error(parseError.errorString().toStdString());
    if (!document.isArray())
        throw std::runtime_error("資料不是 JSON 陣列");
    return document.array();
}

// Puts the hook back however the fill ends.
class HookAtRest {
public:
    explicit HookAtRest(MemoryTable::TableHook& hook)
        : m_hook(hook)
        , m_saved(std::exchange(hook, nullptr)) {}
    // Runs on an exception too; the table must still exist then, since the hook is held by
    // reference.
    ~HookAtRest() { m_hook = std::move(m_saved); }
    HookAtRest(const HookAtRest&) = delete;
    HookAtRest& operator=(const HookAtRest&) = delete;

private:
    MemoryTable::TableHook& m_hook;
    MemoryTable::TableHook m_saved;
};

} // namespace

void FillFromJsonArray(const ServiceReply& reply, MemoryTable& table, int count) {
    if (reply.count() == 1)
        return;
    // Has to stand before the first Post and live to the end of the function.
    const HookAtRest resting(table.BeforePost);
    const QJsonArray objects = arrayIn(reply.field(1));
    if (table.Active()) {
        table.Cancel();
        table.EmptyDataSet();
    } else {
        table.CreateDataSet();
    }
    // A count beyond the table's fields is cut down: 10 asked of 7 fields reads 7.
    const int fields = std::min(count, table.FieldCount());
    for (const QJsonValue object : objects) {
        table.Append();
        try {
            for (int field = 0; field < fields; ++field)
                table.Fields(field).SetValue(JsonField(object, table.FieldDefAt(field).name()));
            table.Post();
        } catch (...) {
            table.Cancel(); // the record being read is not kept
            throw;
        }
    }
}
