/*
 * Hands the one database reference to every store, so the database must outlive this object, and
 * formats the injected clock's time as text.
 */
#include "ServiceData.h"

ServiceData::ServiceData(SqliteDatabase& store, std::function<QDateTime()> clock)
    : database(store)
    , accounts(store)
    , households(store)
    , payments(store)
    , discounts(store)
    , otherFees(store)
    , notices(store)
    , patrol(store)
    , updateFiles(store)
    , m_clock(std::move(clock)) {}

std::string ServiceData::nowText() const {
    return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}
