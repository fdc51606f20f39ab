#pragma once

#include "OperationHandler.h"
#include "OperationReply.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

class RequestLog;
class SqliteDatabase;

// Finds the operation of a request path, decodes its fields, logs it and runs its handler in
// one transaction: a refusal or an error leaves the data exactly as it was.
class ServiceDispatcher {
public:
    ServiceDispatcher(SqliteDatabase& database, RequestLog& log);

    void add(const std::string& path, const std::string& method, char separator,
             std::unique_ptr<OperationHandler> handler);

    // path is the operation's file name ("app_login4.php"); encodedFields is the query text of
    // a GET or the body of a POST.
    OperationReply dispatch(const std::string& method, const std::string& path,
                            const std::string& encodedFields, const std::string& contentType);

    // The answer to a request the HTTP layer turned away as too large: a refusal the clerk can
    // read, in the operation's own form.
    OperationReply oversized(const std::string& path) const;

private:
    struct Operation {
        std::string method;
        char separator;
        std::unique_ptr<OperationHandler> handler;
    };

    OperationReply run(Operation& operation, const RequestFields& fields);

    SqliteDatabase& m_database;
    RequestLog& m_log;
    std::map<std::string, Operation> m_operations;
    std::mutex m_mutex;
};
