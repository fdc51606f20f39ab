#pragma once

#include "RequestLog.h"
#include "ServiceData.h"
#include "ServiceDispatcher.h"
#include "SqliteDatabase.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

// The whole service without the network: the data file (seeded with the demo data when it is
// new), the sixteen operations and the request log.
class CommunityService {
public:
    CommunityService(const std::string& databasePath, std::function<QDateTime()> clock,
                     std::ostream* log);

    ServiceDispatcher& dispatcher() { return m_dispatcher; }
    ServiceData& data() { return m_data; }
    // Loads a file for the self-update: the program file, or another file such as the updater.
    void putUpdateFile(const std::string& name, bool isProgram, const std::string& path);

private:
    void addOperations();

    SqliteDatabase m_database;
    ServiceData m_data;
    RequestLog m_log;
    ServiceDispatcher m_dispatcher;
};
