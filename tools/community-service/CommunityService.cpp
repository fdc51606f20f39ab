/*
 * Puts the service together: it opens the database, fills a new one with schema and demo data, and
 * registers one handler per operation path with the dispatcher. The handlers share a single
 * ServiceData, which in turn works on the one database connection. Members are built in the order
 * the class declares them, so the database must stay ahead of the data and dispatcher that refer
 * to it.
 */
#include "CommunityService.h"

#include "AddressNodesHandler.h"
#include "BillQueryHandler.h"
#include "BuildingNodesHandler.h"
#include "CancelPaymentHandler.h"
#include "DemoData.h"
#include "DiscountRulesHandler.h"
#include "FeePaymentHandler.h"
#include "FileUpdateHandler.h"
#include "LoginHandler.h"
#include "MonthDiscountHandler.h"
#include "NoticeDeliveredHandler.h"
#include "NoticeListHandler.h"
#include "OtherFeeItemsHandler.h"
#include "OtherFeePaymentHandler.h"
#include "OverdueSwitchHandler.h"
#include "PatrolUploadHandler.h"
#include "PrintNumberHandler.h"
#include "StoreSchema.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

// Judges by tables, not rows: a database whose tables exist but hold nothing counts as set up and
// is not seeded again.
bool isEmptyDatabase(SqliteDatabase& database) {
    auto row = database.prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'");
    row.step();
    return row.integer(0) == 0;
}

} // namespace

CommunityService::CommunityService(const std::string& databasePath,
                                   std::function<QDateTime()> clock, std::ostream* log)
    : m_database(databasePath)
    , m_data(m_database, std::move(clock))
    , m_log(log)
    , m_dispatcher(m_database, m_log) {
    if (isEmptyDatabase(m_database)) {
        // Schema and seed share one transaction. If either throws, COMMIT is never reached and no
        // tables remain, so the next start begins afresh instead of taking a half-filled database
        // for a finished one.
        m_database.runScript("BEGIN");
        StoreSchema::create(m_database);
        DemoData::seed(m_database, m_data.now().date());
        m_database.runScript("COMMIT");
    }
    addOperations();
}

void CommunityService::addOperations() {
    // The handler type appears in no parameter, so it cannot be deduced; that is why the calls
    // below spell out operator() with it.
    const auto add = [this]<typename Handler>(const char* path, const char* method,
                                              char separator) {
        m_dispatcher.add(path, method, separator, std::make_unique<Handler>(m_data));
    };
    // Paths have no leading slash, matching what CommunityServer passes on. The last argument
    // separates reply fields: operations whose fields hold commas, such as the JSON lists and the
    // bill's month choices, need the newline.
    add.operator()<LoginHandler>("app_login4.php", "POST", ',');
    add.operator()<OverdueSwitchHandler>("pc_OverdueDisc.php", "POST", ',');
    add.operator()<FileUpdateHandler>("pc_fileUpdate.php", "GET", ',');
    add.operator()<AddressNodesHandler>("app_listaddressresident4.php", "GET", '\n');
    add.operator()<BuildingNodesHandler>("app_getAddressAlias.php", "GET", '\n');
    add.operator()<BillQueryHandler>("pc_managefeepay4_getData.php", "POST", '\n');
    add.operator()<MonthDiscountHandler>("app_getMonDisc.php", "GET", ',');
    add.operator()<FeePaymentHandler>("pc_managefeepay4_pay.php", "POST", ',');
    add.operator()<CancelPaymentHandler>("app_CancelPay.php", "POST", ',');
    add.operator()<PrintNumberHandler>("app_PrintNo.php", "POST", ',');
    add.operator()<OtherFeeItemsHandler>("pc_getOther3.php", "GET", '\n');
    add.operator()<OtherFeePaymentHandler>("pc_managefeeother4_pay.php", "POST", ',');
    add.operator()<DiscountRulesHandler>("pc_manageFeeDiscount.php", "POST", '\n');
    add.operator()<NoticeListHandler>("app_getNotify.php", "GET", '\n');
    add.operator()<NoticeDeliveredHandler>("app_setNotify.php", "POST", ',');
    add.operator()<PatrolUploadHandler>("app_setNFC.php", "POST", ',');
}

// Reads the whole file into the store, so later changes on disk are not seen until this is called
// again.
void CommunityService::putUpdateFile(const std::string& name, bool isProgram,
                                     const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path);
    }
    // Same text form as the dates DemoData gives its placeholders.
    const QString modified =
        QFileInfo(file).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_data.updateFiles.put({name, isProgram, modified.toStdString(), file.readAll().toStdString()});
}
