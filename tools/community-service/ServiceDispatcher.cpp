/*
 * Takes a request from path to reply: it looks up the operation, checks method and content type,
 * decodes and logs the fields, then runs the handler in a transaction. Early exits never open a
 * transaction. Refusals are answered with the operation's own separator, while an unknown path, a
 * wrong method and an internal error become failures with 404, 405 and 500.
 */
#include "ServiceDispatcher.h"

#include "FormDecoder.h"
#include "Refusal.h"
#include "RequestLog.h"
#include "SqliteDatabase.h"

ServiceDispatcher::ServiceDispatcher(SqliteDatabase& database, RequestLog& log)
    : m_database(database)
    , m_log(log) {}

void ServiceDispatcher::add(const std::string& path, const std::string& method, char separator,
                            std::unique_ptr<OperationHandler> handler) {
    // A second add for the same path replaces the first. dispatch searches this map without the
    // lock, so operations must be added before requests run on other threads.
    m_operations[path] = Operation{method, separator, std::move(handler)};
}

OperationReply ServiceDispatcher::dispatch(const std::string& method, const std::string& path,
                                           const std::string& encodedFields,
                                           const std::string& contentType) {
    const auto found = m_operations.find(path);
    if (found == m_operations.end()) {
        m_log.note(method, path, "unknown operation");
        return OperationReply::failure(404, "沒有這項服務。");
    }
    Operation& operation = found->second;
    if (method != operation.method) {
        m_log.note(method, path, "wrong method");
        return OperationReply::failure(405, "此服務只接受 " + operation.method + " 要求。");
    }
    // Only the start is compared, so a suffix such as "; charset=UTF-8" is accepted.
    if (method == "POST" && contentType.rfind("application/x-www-form-urlencoded", 0) != 0) {
        m_log.note(method, path, "content type " + contentType);
        return OperationReply::refusal(operation.separator, "表單格式不正確。");
    }
    RequestFields fields;
    try {
        fields = FormDecoder::decode(encodedFields);
    } catch (const Refusal& refusal) {
        m_log.note(method, path, std::string("undecodable fields: ") + refusal.what());
        return OperationReply::refusal(operation.separator, refusal.what());
    }
    m_log.request(method, path, fields);
    // The handlers share one connection, and SQLite cannot nest BEGIN, so one request at a time
    // may run.
    const std::lock_guard lock(m_mutex);
    return run(operation, fields);
}

OperationReply ServiceDispatcher::oversized(const std::string& path) const {
    const auto found = m_operations.find(path);
    m_log.note("POST", path, "request too large");
    return OperationReply::refusal(found == m_operations.end() ? ',' : found->second.separator,
                                   "送出的資料量過大，未予處理。");
}

OperationReply ServiceDispatcher::run(Operation& operation, const RequestFields& fields) {
    // IMMEDIATE takes the write lock at once, so a handler that reads and then writes cannot lose
    // its place to another connection in between.
    m_database.runScript("BEGIN IMMEDIATE");
    try {
        OperationReply reply = operation.handler->handle(fields, operation.separator);
        // The reply goes out only after the commit succeeds, so a client is not told of a change
        // that was not stored.
        m_database.runScript("COMMIT");
        return reply;
    } catch (const Refusal& refusal) {
        m_database.runScript("ROLLBACK");
        return OperationReply::refusal(operation.separator, refusal.what());
    } catch (const std::exception& error) {
        m_database.runScript("ROLLBACK");
        m_log.note("ERROR", "", error.what());
        return OperationReply::failure(500, "服務內部錯誤，請稍後再試。");
    }
}
