#include "ServiceData.h"

ServiceData::ServiceData(SqliteDatabase& database, std::function<QDateTime()> clock)
    : database(database)
    , accounts(database)
    , households(database)
    , payments(database)
    , discounts(database)
    , otherFees(database)
    , notices(database)
    , patrol(database)
    , updateFiles(database)
    , m_clock(std::move(clock)) {}

std::string ServiceData::nowText() const {
    return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}
